/*
 * Removes temporary files when a signal stops the run. Writers register their paths in a shared
 * list, and a detached thread waits for the signals, takes the list's mutex, unlinks what is still
 * listed and ends the process. Holding that same mutex is how a writer delays a stop.
 */
#include "output/stop_signals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/signals.h"
#include "thread_error.h"

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// Never destroyed: a signal may come while the process exits.
std::recursive_mutex& partials_mutex = *new std::recursive_mutex;
std::vector<std::string>& partials = *new std::vector<std::string>;  // under partials_mutex

[[noreturn]] void end_by(int signal, const char* tool) {
  hold_off_stop().release();  // kept to the end: nothing is renamed in after this
  for (const std::string& path : partials) ::unlink(path.c_str());
  std::fprintf(stderr, "%s: stopped (%s)\n", tool, strsignal(signal));
  end_as_if_uncaught(signal);
}

}  // namespace

void watch_stop_signals(const char* tool) {
  ::signal(SIGXFSZ, SIG_IGN);
  sigset_t watched;
  sigemptyset(&watched);
  for (const int signal : kStopSignals)
    if (!started_ignoring(signal)) sigaddset(&watched, signal);
  if (sigisemptyset(&watched)) return;
  // Blocked before the thread starts, so that it inherits the mask: sigwait needs its signals
  // blocked.
  pthread_sigmask(SIG_BLOCK, &watched, nullptr);
  // Captured by value because the detached thread outlives this call; the text behind tool must
  // last as long as the process.
  start_thread<std::thread>([watched, tool] {
    int signal = 0;
    while (sigwait(&watched, &signal) != 0) {
    }
    end_by(signal, tool);
  }).detach();
}

void remove_on_stop(const std::string& path) {
  const auto hold = hold_off_stop();
  partials.push_back(path);
}

void forget_on_stop(const std::string& path) {
  // The mutex is recursive because rename_into_place gets here while write_graph already holds it.
  const auto hold = hold_off_stop();
  partials.erase(std::remove(partials.begin(), partials.end(), path), partials.end());
}

std::unique_lock<std::recursive_mutex> hold_off_stop() { return std::unique_lock(partials_mutex); }
