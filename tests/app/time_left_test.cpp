// The time left a progress bar shows: unknown until the history is evidence
// enough, then close to the truth however the pace changes.
#include "app/progress/time_left.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using std::chrono::duration;
using std::chrono::seconds;

// The time left after observing done(t) at t = 0, 1, ... seconds up to `until`.
std::optional<seconds> left_after(uint64_t (*done)(int), int until, uint64_t total) {
  TimeLeft time_left;
  for (int t = 0; t <= until; ++t) time_left.observe(seconds(t), done(t), done(t), total);
  return time_left.at(seconds(until));
}

TEST(TimeLeft, FollowsTheWayThePaceChanges) {
  const struct {
    const char* pace;
    uint64_t (*done)(int);
    uint64_t total;  // done(100): the end is at 100 s
    int until;
    int64_t left;
  } cases[] = {
      {"steady", [](int t) { return uint64_t(t) * 100; }, 10000, 20, 80},
      {"growing with the time", [](int t) { return uint64_t(t) * t; }, 10000, 30, 70},
      {"growing ever faster, taken as growing with the time", [](int t) { return uint64_t(t) * t * t; }, 1000000, 40,
       118},
  };
  for (const auto& c : cases) EXPECT_EQ(left_after(c.done, c.until, c.total), seconds(c.left)) << c.pace;
}

TEST(TimeLeft, CountsDownWhileNothingMovesAndIsUnknownBeforeAnything) {
  TimeLeft time_left;
  EXPECT_EQ(time_left.at(seconds(3)), std::nullopt);
  time_left.observe(seconds(3), 0, 0, 1000);
  EXPECT_EQ(time_left.at(seconds(3)), std::nullopt);
  time_left.observe(seconds(5), 250, 250, 1000);
  EXPECT_EQ(time_left.at(seconds(5)), seconds(15));
  for (int t = 6; t < 40; ++t) time_left.observe(seconds(t), 250, 250, 1000);
  EXPECT_EQ(time_left.at(seconds(12)), seconds(8));
  EXPECT_EQ(time_left.at(seconds(40)), seconds(0));
  time_left.observe(seconds(41), 1000, 1000, 1000);
  EXPECT_EQ(time_left.at(seconds(41)), seconds(0));
}

TEST(TimeLeft, EvidenceIsOfTheSourcesDecidedNotOfThoseSearchedAhead) {
  TimeLeft time_left;
  time_left.observe(seconds(5), 300, 40, 1000);
  EXPECT_EQ(time_left.at(seconds(5)), std::nullopt);
  time_left.observe(seconds(6), 360, 50, 1000);
  EXPECT_NE(time_left.at(seconds(6)), std::nullopt);
}

constexpr uint64_t kTotal = 1000000;
constexpr double kFrame = 0.25;  // seconds between frames, as the bar redraws

// Runs whose share of the work done at t seconds is share(t), done at end.
struct Pace {
  const char* name;
  double (*share)(double t);
  double end;
};

const Pace kPaces[] = {
    {"steady", [](double t) { return t / 100; }, 100},
    {"a slow start, then faster (growing with the time)", [](double t) { return t * t / 1e4; }, 100},
    {"a slow start, then half as fast again", [](double t) { return t < 30 ? t / 90 : (30 + 1.5 * (t - 30)) / 90; },
     70},
    {"a fast start, then slower (growing as its root)", [](double t) { return std::sqrt(t / 100); }, 100},
    {"a fast start, then a third slower", [](double t) { return t < 30 ? 1.5 * t / 105 : (45 + t - 30) / 105; }, 90},
    {"a pause of 10 s", [](double t) { return t < 40   ? t / 100
                                              : t < 50 ? 0.4
                                                       : (t - 10) / 100; }, 110},
};

// Evidence: a few seconds and a few per cent of the work.
bool has_evidence(double t, uint64_t done) { return t >= 3 && done >= kTotal / 20; }

// Within twice or half the truth, or 3 s of it.
bool close_to(seconds shown, double truth) {
  const double s = static_cast<double>(shown.count());
  return std::abs(s - truth) <= 3 || (s <= 2 * truth && 2 * s >= truth);
}

TEST(TimeLeft, UnknownUntilThereIsEvidenceThenWithinTwiceOrThreeSecondsOfTheTruth) {
  for (const Pace& pace : kPaces) {
    TimeLeft time_left;
    for (double t = kFrame; t < pace.end; t += kFrame) {
      const uint64_t done = std::llround(kTotal * std::min(1.0, pace.share(t)));
      time_left.observe(duration<double>(t), done, done, kTotal);
      const std::optional<seconds> left = time_left.at(duration<double>(t));
      ASSERT_EQ(left.has_value(), has_evidence(t, done)) << pace.name << " at " << t << " s";
      if (left) {
        ASSERT_TRUE(close_to(*left, pace.end - t)) << pace.name << " at " << t << " s: " << left->count();
      }
    }
  }
}

}  // namespace
