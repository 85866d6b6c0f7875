#include "app/interruption.h"

#include <pthread.h>
#include <signal.h>

#include <thread>

#include "app/files/replaced_file.h"
#include "app/files/run_lock.h"
#include "app/progress/progress_bar.h"
#include "platform/signals.h"

namespace {

pthread_t watcher;  // set before any signal is let through to it

[[noreturn]] void end_by(int signal) {
  remove_temporary_file_for_good();
  release_run_lock_for_good();
  erase_progress_bar_for_good();
  end_as_if_uncaught(signal);
}

// A write to a closed pipe raises SIGPIPE in the writing thread, where a
// blocked one would stay pending for good: the other threads let it through
// and pass it on to the watcher (pthread_kill may be called in a handler).
void pass_on(int signal) { pthread_kill(watcher, signal); }

void pass_on_in_other_threads(int signal) {
  struct sigaction action {};
  action.sa_handler = pass_on;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t just_it;
  sigemptyset(&just_it);
  sigaddset(&just_it, signal);
  pthread_sigmask(SIG_UNBLOCK, &just_it, nullptr);
}

}  // namespace

void watch_for_interruption() {
  // Over a file size limit (ulimit -f) a write fails with EFBIG and is
  // reported as on a full disk; SIGXFSZ would end the run with nothing said.
  ::signal(SIGXFSZ, SIG_IGN);
  sigset_t watched;
  sigemptyset(&watched);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    if (!started_ignoring(signal)) sigaddset(&watched, signal);
  }
  if (sigisemptyset(&watched)) return;
  pthread_sigmask(SIG_BLOCK, &watched, nullptr);
  std::thread taker([watched] {
    int signal = 0;
    while (sigwait(&watched, &signal) != 0) {
    }
    end_by(signal);
  });
  watcher = taker.native_handle();
  taker.detach();
  if (sigismember(&watched, SIGPIPE) == 1) pass_on_in_other_threads(SIGPIPE);
}
