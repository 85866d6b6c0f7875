#include "app/progress/time_left.h"

#include <algorithm>
#include <cmath>

namespace {

// Evidence enough for a fit, measured on L and IMDb's graphs (15 cores,
// loaded by other jobs). The share is of the sources decided: the count
// searched runs up to a window ahead, early on most of it.
constexpr double kEvidenceSeconds = 3.0, kEvidenceShare = 0.05;
// The runs measured grew at powers from about 1 to 2 past their first
// seconds; the lower bound leaves room for a run that slows down.
constexpr double kSlowestGrowth = 0.5, kFastestGrowth = 2.0;
// The count stalls while a window waits for its slowest batch, each stall at
// most twice the one before as windows widen; one far longer is a pause.
constexpr double kShortestPause = 3.0, kPauseOverLongestStall = 4.0;

}  // namespace

// Elapsed less the pauses, the stall since the count last moved included if it was one.
double TimeLeft::working_seconds(double elapsed) {
  if (history_.empty()) return elapsed;
  const double stall = elapsed - paused_ - history_.back().first;
  const double pause_from = std::max(kShortestPause, kPauseOverLongestStall * longest_stall_);
  longest_stall_ = std::max(longest_stall_, std::min(stall, pause_from));
  paused_ += std::max(0.0, stall - pause_from);
  return elapsed - paused_;
}

// The slope of log(done) over log(time), least squares over the latter half of the working time.
double TimeLeft::fitted_power() const {
  const double now = history_.back().first;
  const auto from =
      std::lower_bound(history_.begin(), history_.end(), now / 2,
                       [](const std::pair<double, uint64_t>& sample, double t) { return sample.first < t; });
  double n = 0, sum_x = 0, sum_y = 0, sum_xx = 0, sum_xy = 0;
  for (auto sample = from; sample != history_.end(); ++sample) {
    const double x = std::log(sample->first), y = std::log(static_cast<double>(sample->second));
    n += 1;
    sum_x += x;
    sum_y += y;
    sum_xx += x * x;
    sum_xy += x * y;
  }
  const double spread = n * sum_xx - sum_x * sum_x;
  const double power = spread > 0 ? (n * sum_xy - sum_x * sum_y) / spread : 1.0;
  return std::clamp(power, kSlowestGrowth, kFastestGrowth);
}

void TimeLeft::observe(std::chrono::duration<double> elapsed, uint64_t done, uint64_t decided, uint64_t total) {
  const double now = elapsed.count();
  if (done == 0 || (!history_.empty() && history_.back().second == done)) return;
  history_.emplace_back(working_seconds(now), done);
  if (done >= total) {
    end_ = now;
    return;
  }
  if (now < kEvidenceSeconds || static_cast<double>(decided) < kEvidenceShare * static_cast<double>(total)) return;
  const double growth_to_go = static_cast<double>(total) / static_cast<double>(done);
  end_ = history_.back().first * std::pow(growth_to_go, 1.0 / fitted_power()) + paused_;
}

std::optional<std::chrono::seconds> TimeLeft::at(std::chrono::duration<double> elapsed) const {
  if (!end_) return std::nullopt;
  // Once the estimated end has passed, the answer stays at zero.
  return std::chrono::seconds(std::llround(std::max(0.0, *end_ - elapsed.count())));
}
