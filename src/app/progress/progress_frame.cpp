/*
 * Lays out one frame from the right: the text of counts and times is built first, and the bar gets
 * the width that it and the label leave over. frame_text asks bar_text for a bar only when enough
 * slots remain, then cuts the finished line to the terminal. Nothing is kept between calls.
 */
#include "app/progress/progress_frame.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kWidestBar = 30;
constexpr int kNarrowestBar = 5;

// Right-aligned to the width of the largest count, so the line keeps its
// layout while the counts grow.
std::string padded(uint64_t value, uint64_t largest) {
  // A value with more digits than largest gets no padding: std::min keeps the subtraction from
  // wrapping around.
  const std::string digits = std::to_string(value), widest = std::to_string(largest);
  return std::string(widest.size() - std::min(widest.size(), digits.size()), ' ') + digits;
}

std::string counts_text(const ProgressCounts& counts, std::chrono::duration<double> elapsed,
                        std::optional<std::chrono::seconds> left) {
  return padded(counts.decided, counts.sources) + "/" + std::to_string(counts.sources) + " decided, " +
         padded(counts.pruned, counts.sources) + " pruned, " +
         clock_text(std::chrono::duration_cast<std::chrono::seconds>(elapsed)) + " elapsed, ~" +
         (left ? clock_text(*left) : std::string("?:??")) + " left";
}

// "[####------]" with the decided share filled.
std::string bar_text(const ProgressCounts& counts, int slots) {
  // No sources means a full bar, and no division by zero. With 310 of 1000 decided and 30 slots,
  // 9300 / 1000 fills 9; the cap keeps slots - filled from wrapping.
  const uint64_t filled =
      counts.sources == 0 ? slots : std::min<uint64_t>(slots, slots * counts.decided / counts.sources);
  return "[" + std::string(filled, '#') + std::string(slots - filled, '-') + "]";
}

}  // namespace

std::string frame_text(const char* label, const ProgressCounts& counts, std::chrono::duration<double> elapsed,
                       std::optional<std::chrono::seconds> left, int columns) {
  const std::string tail = counts_text(counts, elapsed, left);
  // A 9-character label and a 56-character tail leave 10 slots in 80 columns and 30 in 100; below
  // 75 columns the bar is dropped.
  const int room = columns - 1 - static_cast<int>(std::strlen(label) + tail.size()) - 4;  // two spaces, two brackets
  const int slots = std::min(room, kWidestBar);
  std::string text = label;
  if (slots >= kNarrowestBar) text += " " + bar_text(counts, slots);
  text += " " + tail;
  text.resize(std::min<size_t>(text.size(), std::max(columns - 1, 0)));
  return text;
}
