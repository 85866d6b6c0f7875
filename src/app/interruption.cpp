#include "app/interruption.h"

#include <pthread.h>
#include <signal.h>

#include <cstdlib>
#include <thread>

#include "app/progress_bar.h"
#include "app/replaced_file.h"

namespace {

bool ignored(int signal) {
  struct sigaction action {};
  return sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}

[[noreturn]] void end_by(int signal) {
  remove_temporary_file_for_good();
  erase_progress_bar_for_good();
  ::signal(signal, SIG_DFL);
  sigset_t just_it;
  sigemptyset(&just_it);
  sigaddset(&just_it, signal);
  pthread_sigmask(SIG_UNBLOCK, &just_it, nullptr);
  raise(signal);
  std::_Exit(128 + signal);  // only if the signal did not end the process
}

}  // namespace

void watch_for_interruption() {
  sigset_t watched;
  sigemptyset(&watched);
  for (const int signal : {SIGINT, SIGTERM}) {
    if (!ignored(signal)) sigaddset(&watched, signal);
  }
  if (sigisemptyset(&watched)) return;
  pthread_sigmask(SIG_BLOCK, &watched, nullptr);
  std::thread([watched] {
    int signal = 0;
    while (sigwait(&watched, &signal) != 0) {
    }
    end_by(signal);
  }).detach();
}
