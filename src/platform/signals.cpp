/*
 * Tells whether a signal is ignored, and ends the process by one, unblocked first because a
 * blocked signal would stay pending when raised.
 */
#include "platform/signals.h"

#include <pthread.h>
#include <signal.h>

#include <cstdlib>

bool started_ignoring(int signal) {
  struct sigaction action {};
  return sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}

void end_as_if_uncaught(int signal) {
  ::signal(signal, SIG_DFL);
  sigset_t just_it;
  sigemptyset(&just_it);
  sigaddset(&just_it, signal);
  pthread_sigmask(SIG_UNBLOCK, &just_it, nullptr);
  raise(signal);
  std::_Exit(128 + signal);
}
