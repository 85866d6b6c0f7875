// A signal that asks the run to stop (SIGINT, SIGTERM, SIGHUP, SIGQUIT,
// SIGPIPE) ends it without leaving partial files: the signals are blocked in
// every thread and taken by a thread of their own, which removes the files
// still under their temporary names, says so on standard error and ends the
// process by the signal, with its usual status. SIGXFSZ is ignored, so that a
// file over `ulimit -f` fails to be written (EFBIG) as on a full disk.
#pragma once

#include <mutex>
#include <string>

// Call before any other thread starts: the threads inherit the blocked
// signals. A signal the process was started ignoring stays ignored. Throws
// ThreadError.
void watch_stop_signals(const char* tool);

// path, a temporary file, is removed by a stop signal until it is forgotten
// (renamed into place or removed by its writer).
void remove_on_stop(const std::string& path);
void forget_on_stop(const std::string& path);

// While it is held, a stop signal waits: what is done under it is done whole
// before the partial files are removed.
std::unique_lock<std::recursive_mutex> hold_off_stop();
