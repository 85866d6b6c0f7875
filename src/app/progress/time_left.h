// The time a ranking has left, from how its count of work done grew. The pace
// is not steady: the first windows of sources are narrow and searched before
// the ranking is full, so early sources cost more than later ones, and on
// IMDb's movie graph the pace grows fivefold over the run. So the count is
// taken to grow as a power of the time, done ~ t^p, with p fitted to the latter
// half of the history and kept within [1/2, 2]; the end is when that curve
// reaches the total. In the first seconds and per cents decided the fit is
// noise (it put the end hours away), so nothing is said until then. A stall of
// the count far longer than any before it is a pause (the program stopped, the
// machine busy elsewhere), which says nothing of the pace: the fit leaves it
// out. The estimate is made only when the count moves, and then counts down, so
// it never grows while nothing moves.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class TimeLeft {
 public:
  // The count done of total at elapsed, decided of them (an engine may search
  // ahead of its decisions); calls come in time order.
  void observe(std::chrono::duration<double> elapsed, uint64_t done, uint64_t decided, uint64_t total);

  // What is left at elapsed, or nothing while the history is too short to tell.
  std::optional<std::chrono::seconds> at(std::chrono::duration<double> elapsed) const;

 private:
  double working_seconds(double elapsed);
  double fitted_power() const;

  std::vector<std::pair<double, uint64_t>> history_;  // (working seconds, done) at each change of done
  double paused_ = 0;  // seconds of pauses so far
  double longest_stall_ = 0;  // seconds, of the stalls that were not pauses
  std::optional<double> end_;  // in seconds from the start
};
