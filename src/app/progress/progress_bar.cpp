#include "app/progress/progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <new>
#include <string>

#include "app/progress/progress_frame.h"
#include "app/progress/time_left.h"
#include "centrality/frame/run_progress.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kRedrawEvery = 250ms;
// Until the run has started, look often, so even a short run shows its bar.
constexpr auto kWatchForStartEvery = 20ms;

// The bar sits on the line below the cursor, which stays at the start of an
// empty line: a message written to standard error meanwhile (a result file
// that cannot be written) then gets a line of its own, and clearing the
// cursor's line and all below removes whatever bar it pushed below. The
// cursor's line is cleared on its own: clearing below from the top-left
// corner, where `clear` leaves the cursor, clears the whole screen, which
// tmux keeps in its scrollback, a copy of the bar at every redraw.
constexpr const char* kOntoClearedBarLine = "\r\033[K\n\033[J";
constexpr const char* kBackToCursorLine = "\r\033[A";
constexpr const char* kEraseBar = "\r\033[K\n\033[J\r\033[A";  // the two above with no bar between

// Set before a frame is drawn and cleared once it is erased, so whoever takes
// standard error after a draw knows that a bar may be on the screen.
std::atomic<bool> barOnScreen{false};

bool bar_wanted(bool screen_to_itself) {
  return isatty(STDERR_FILENO) == 1 && (screen_to_itself || isatty(STDOUT_FILENO) == 0);
}

ProgressCounts current_counts(const RunProgress& progress) {
  const uint64_t pruned = progress.pruned;
  return {progress.sources, progress.completed + pruned, pruned};
}

// One call, so the stream lock keeps other writers of standard error out of the frame.
void draw(const std::string& text) { std::fputs((kOntoClearedBarLine + text + kBackToCursorLine).c_str(), stderr); }

// For an engine that searches a window of sources ahead of deciding them,
// the decided count lags the work by up to a window, and jumps when a window's
// decisions come: the searched one follows the work (the last window's
// decisions, still to come then, take a fraction of a second).
uint64_t work_done(const RunProgress& progress, uint64_t decided) {
  return std::max<uint64_t>(progress.searched, decided);
}

// A frame the heap has no room for is left out: the run, not its bar, reports a shortage.
void draw_frame(const char* label, const RunProgress& progress, std::chrono::steady_clock::duration elapsed,
                TimeLeft& time_left) {
  try {
    const ProgressCounts counts = current_counts(progress);
    time_left.observe(elapsed, work_done(progress, counts.decided), counts.decided, counts.sources);
    draw(frame_text(label, counts, elapsed, time_left.at(elapsed), terminal_columns()));
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

ProgressBar::ProgressBar(const char* label, const RunProgress& progress, bool screen_to_itself)
    : label_(label), progress_(progress), started_(std::chrono::steady_clock::now()) {
  if (bar_wanted(screen_to_itself)) drawer_ = std::jthread([this](std::stop_token stop) { draw_until_stopped(stop); });
}

void ProgressBar::draw_until_stopped(std::stop_token stop) const {
  bool shown = false;
  TimeLeft time_left;
  do {
    if (progress_.running) {
      barOnScreen = shown = true;
      draw_frame(label_, progress_, std::chrono::steady_clock::now() - started_, time_left);
    }
  } while (wait_unless_stopped(stop, shown ? kRedrawEvery : kWatchForStartEvery));
  if (shown) std::fputs(kEraseBar, stderr);
  barOnScreen = false;
}

void erase_progress_bar_for_good() {
  flockfile(stderr);  // never released: no frame can follow
  if (barOnScreen) fputs_unlocked(kEraseBar, stderr);
}
