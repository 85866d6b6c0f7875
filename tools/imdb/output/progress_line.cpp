#include "output/progress_line.h"

#include <unistd.h>

#include <cstdio>
#include <new>

#include "platform/terminal.h"
#include "thread_error.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kRedrawEvery = 250ms;
constexpr const char* kEraseLine = "\r\033[K";

}  // namespace

ProgressLine::ProgressLine(std::string label, const ByteSource& source)
    : label_(std::move(label)), source_(source), started_(std::chrono::steady_clock::now()) {
  if (isatty(STDERR_FILENO) == 1)
    drawer_ = start_thread<std::jthread>([this](std::stop_token stop) { draw_until_stopped(stop); });
}

std::string ProgressLine::text() const {
  constexpr uint64_t kMegabyte = 1000 * 1000;
  return label_ + ": " + std::to_string(rows_.load(std::memory_order_relaxed)) + " rows, " +
         std::to_string(source_.consumed() / kMegabyte) + "/" + std::to_string(source_.file_size() / kMegabyte) +
         " MB read, " +
         clock_text(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started_)) +
         " elapsed";
}

void ProgressLine::draw_until_stopped(std::stop_token stop) const {
  bool shown = false;
  while (wait_unless_stopped(stop, kRedrawEvery)) {
    try {
      // Cut to the terminal's width: a line that wrapped could not be erased.
      std::fputs((kEraseLine + text().substr(0, terminal_columns() - 1)).c_str(), stderr);
      shown = true;
    } catch (const std::bad_alloc&) {
      // The frame is left out; the reading goes on, and fails on its own if memory stays short.
    }
  }
  if (shown) std::fputs(kEraseLine, stderr);
}
