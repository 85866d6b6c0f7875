// Ctrl-C (SIGINT), SIGTERM, SIGHUP and SIGPIPE end a run without leaving a
// mess: the temporary result file being written, if any, is removed, and so
// is the run's lock file; the progress bar is erased, and the process ends by
// the signal, with its usual status. The signals are taken by a thread of
// their own, so that the clean-up runs as ordinary code, under the locks the
// writers take. SIGXFSZ is ignored: a write over the file size limit fails
// and is reported like any other.
#pragma once

// Call before any other thread is started, as the threads started later
// inherit the blocked signals. A signal the process was started ignoring
// stays ignored. Throws std::system_error when the thread cannot be started.
void watch_for_interruption();
