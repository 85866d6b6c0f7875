// A live progress bar on standard error for one ranking run, for when the
// progress lines go to a file (standard output redirected) and standard error
// is still a terminal, or for a run that writes nothing meanwhile and so
// leaves the screen to the bar; otherwise it writes nothing at all. One thread redraws
// it from the run's progress counters a few times a second; it is erased when the object goes.
#pragma once

#include <chrono>
#include <stop_token>
#include <thread>

#include "centrality/frame/run_progress.h"

class ProgressBar {
 public:
  ProgressBar(const char* label, const RunProgress& progress, bool screen_to_itself = false);
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

 private:
  void draw_until_stopped(std::stop_token stop) const;

  const char* label_;
  const RunProgress& progress_;
  std::chrono::steady_clock::time_point started_;
  std::jthread drawer_;  // last, so it stops (and erases) before the rest goes
};

// For a run that is being interrupted: erases the bar if one is on the
// screen, and keeps standard error from this thread so none is drawn again.
void erase_progress_bar_for_good();

// run() with a bar labelled label, drawn from progress, shown while it lasts.
template <class Run>
auto with_progress_bar(const char* label, const RunProgress& progress, Run run, bool screen_to_itself = false) {
  const ProgressBar bar(label, progress, screen_to_itself);
  return run();
}
