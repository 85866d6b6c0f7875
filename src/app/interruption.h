// Ctrl-C (SIGINT) and SIGTERM end a run without leaving a mess: the
// temporary result file being written, if any, is removed, the progress bar is
// erased, and the process ends by the signal, with its usual status. The
// signals are blocked in every thread and taken by a thread of their own, so
// that the clean-up runs as ordinary code, under the locks the writers take.
#pragma once

// Call before any other thread is started, as the threads started later
// inherit the blocked signals. A signal the process was started ignoring
// stays ignored. Throws std::system_error when the thread cannot be started.
void watch_for_interruption();
