/*
 * Redraws one status line on standard error from a thread of its own while other code reads the
 * file. The reader adds to an atomic row count, and the drawer combines it with the source's byte
 * counts and the clock until the jthread's destructor asks it to stop.
 */
#include "progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>

namespace {

using namespace std::chrono_literals;

constexpr auto kRedrawEvery = 250ms;
constexpr const char* kEraseLine = "\r\033[K";

// A terminal may report a width of 0, which would make the caller's "minus one" wrap around, so 0
// counts as unknown.
std::size_t terminal_columns() {
  constexpr std::size_t kColumnsWhenUnknown = 80;
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return kColumnsWhenUnknown;
  return size.ws_col;
}

std::string clock_text(std::chrono::steady_clock::duration elapsed) {
  const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
  char text[32];
  // 75 seconds give "1:15"; minutes are not carried into hours, so 3700 seconds give "61:40".
  std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
  return text;
}

}  // namespace

ProgressLine::ProgressLine(std::string label, const ByteSource& source)
    : label_(std::move(label)), source_(source), started_(std::chrono::steady_clock::now()) {
  // Without a terminal no thread starts, and add_rows still counts.
  if (isatty(STDERR_FILENO) == 1) drawer_ = std::jthread([this](std::stop_token stop) { draw_until_stopped(stop); });
}

std::string ProgressLine::text() const {
  constexpr uint64_t kMegabyte = 1000 * 1000;
  return label_ + ": " + std::to_string(rows_.load(std::memory_order_relaxed)) + " rows, " +
         std::to_string(source_.consumed() / kMegabyte) + "/" + std::to_string(source_.file_size() / kMegabyte) +
         " MB read, " + clock_text(std::chrono::steady_clock::now() - started_) + " elapsed";
}

void ProgressLine::draw_until_stopped(std::stop_token stop) const {
  std::mutex mutex;
  std::condition_variable_any wake;  // woken early by the stop request
  std::unique_lock lock(mutex);
  bool shown = false;
  while (!stop.stop_requested()) {
    // The predicate is never true, so the wait ends on the timeout or the stop request. The mutex
    // guards no data; the wait just requires a lock.
    wake.wait_for(lock, stop, kRedrawEvery, [] { return false; });
    if (stop.stop_requested()) break;
    // Cut to the terminal's width: a line that wrapped could not be erased.
    std::fputs((kEraseLine + text().substr(0, terminal_columns() - 1)).c_str(), stderr);
    shown = true;
  }
  // A read that ends before the first redraw has drawn nothing, so nothing is erased.
  if (shown) std::fputs(kEraseLine, stderr);
}
