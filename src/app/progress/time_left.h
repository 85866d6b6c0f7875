// The time a ranking has left, from how its count of searched sources grew.
// The pace is not steady: the first windows of sources are narrow and
// searched before the ranking is full, so early sources cost more than later
// ones, and the pace so far, taken as it is, overstates what is left several
// times over. So the count is taken to grow as a power of the time, done ~ t^p,
// with p read from how much it grew since half the time elapsed; the end is
// when that curve reaches the total. The estimate is made only when the count
// moves, and then counts down, so it never grows while nothing moves.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class TimeLeft {
 public:
  // The count done of total at elapsed; calls come in time order.
  void observe(std::chrono::duration<double> elapsed, uint64_t done, uint64_t total);

  // What is left at elapsed, or nothing before anything is done.
  std::optional<std::chrono::seconds> at(std::chrono::duration<double> elapsed) const;

 private:
  uint64_t done_at(double seconds) const;

  std::vector<std::pair<double, uint64_t>> history_;  // (seconds, done) at each change of done
  std::optional<double> end_;  // in seconds from the start
};
