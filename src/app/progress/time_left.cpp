/*
 * Fits an end time each time the count changes, in observe, and subtracts the elapsed time from it
 * in at. Samples are appended in time order, which the binary search of done_at depends on.
 */
#include "app/progress/time_left.h"

#include <algorithm>
#include <cmath>

namespace {

// Beyond these the growth read from a short or bumpy history is noise.
constexpr double kSlowestGrowth = 0.5, kFastestGrowth = 4.0;

}  // namespace

uint64_t TimeLeft::done_at(double seconds) const {
  const auto before = [](double t, const std::pair<double, uint64_t>& sample) { return t < sample.first; };
  const auto after = std::upper_bound(history_.begin(), history_.end(), seconds, before);
  return after == history_.begin() ? 0 : std::prev(after)->second;
}

void TimeLeft::observe(std::chrono::duration<double> elapsed, uint64_t done, uint64_t total) {
  const double now = elapsed.count();
  if (done == 0 || (!history_.empty() && history_.back().second == done)) return;
  history_.emplace_back(now, done);
  if (done >= total) {
    end_ = now;
    return;
  }
  const uint64_t half_way = done_at(now / 2);
  // With nothing done by half time the pace is taken as steady. With 100 done at 5 s and 400 of
  // 1600 at 10 s, growth is log2(4) = 2 and the end is 10 * 4^(1/2) = 20 s.
  const double growth = half_way == 0 ? 1.0
                                      : std::clamp(std::log2(static_cast<double>(done) / static_cast<double>(half_way)),
                                                   kSlowestGrowth, kFastestGrowth);
  end_ = now * std::pow(static_cast<double>(total) / static_cast<double>(done), 1.0 / growth);
}

std::optional<std::chrono::seconds> TimeLeft::at(std::chrono::duration<double> elapsed) const {
  if (!end_) return std::nullopt;
  // Once the estimated end has passed, the answer stays at zero.
  return std::chrono::seconds(std::llround(std::max(0.0, *end_ - elapsed.count())));
}
