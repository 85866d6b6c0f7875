// The text of a progress bar frame: counts, times and how it fits the terminal.
#include "app/progress/progress_frame.h"

#include <gtest/gtest.h>

#include "app/progress/time_left.h"

namespace {

using std::chrono::seconds;

// Minutes stay unpadded below an hour and take two digits above it: 36061 s is 10 h, 1 min and 1
// s, so "10:01:01".
TEST(ProgressFrame, ClockText) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {{0, "0:00"}, {9, "0:09"}, {75, "1:15"}, {3599, "59:59"}, {3600, "1:00:00"}, {36061, "10:01:01"}};
  for (const auto& c : cases) EXPECT_EQ(clock_text(seconds(c.seconds)), c.text) << c.seconds;
}

// The time left after observing done(t) at t = 0, 1, ... seconds up to `until`.
std::optional<seconds> left_after(uint64_t (*done)(int), int until, uint64_t total) {
  TimeLeft time_left;
  for (int t = 0; t <= until; ++t) time_left.observe(seconds(t), done(t), total);
  return time_left.at(seconds(until));
}

// An average pace would satisfy only the steady case. With t * t, 400 of 10000 are done at 20 s,
// 20 a second on average, which would predict 480 s; the expected 80 needs an estimate that
// follows the acceleration.
TEST(ProgressFrame, TimeLeftFollowsTheWayThePaceChanges) {
  const struct {
    const char* pace;
    uint64_t (*done)(int);
    uint64_t total;  // done(100): the end is at 100 s
    int until;
    int64_t left;
  } cases[] = {
      {"steady", [](int t) { return uint64_t(t) * 100; }, 10000, 20, 80},
      {"growing with the time", [](int t) { return uint64_t(t) * t; }, 10000, 20, 80},
      {"growing ever faster", [](int t) { return uint64_t(t) * t * t; }, 1000000, 30, 70},
  };
  for (const auto& c : cases) EXPECT_EQ(left_after(c.done, c.until, c.total), seconds(c.left)) << c.pace;
}

TEST(ProgressFrame, TimeLeftCountsDownWhileNothingMovesAndIsUnknownBeforeAnything) {
  TimeLeft time_left;
  EXPECT_EQ(time_left.at(seconds(3)), std::nullopt);
  time_left.observe(seconds(3), 0, 1000);
  EXPECT_EQ(time_left.at(seconds(3)), std::nullopt);
  time_left.observe(seconds(5), 250, 1000);
  // 250 in 5 s is 50 a second, so the other 750 need 15 s. The pace counts from time zero, not
  // from the first observation at 3 s.
  EXPECT_EQ(time_left.at(seconds(5)), seconds(15));
  for (int t = 6; t < 40; ++t) time_left.observe(seconds(t), 250, 1000);
  // Observations without progress leave the predicted end at 20 s: 8 s remain at 12 s, and past
  // the end the answer stays at zero.
  EXPECT_EQ(time_left.at(seconds(12)), seconds(8));
  EXPECT_EQ(time_left.at(seconds(40)), seconds(0));
  time_left.observe(seconds(41), 1000, 1000);
  EXPECT_EQ(time_left.at(seconds(41)), seconds(0));
}

TEST(ProgressFrame, WideTerminalShowsTheWidestBar) {
  // Of 30 cells, 310/1000 fills 9.3, rounded down to 9. Counts are padded to the width of the
  // total.
  EXPECT_EQ(frame_text("closeness", {1000, 310, 52}, seconds(4), seconds(9), 200),
            "closeness [#########---------------------]  310/1000 decided,   52 pruned, 0:04 elapsed, ~0:09 left");
  EXPECT_EQ(frame_text("harmonic", {1000, 0, 0}, seconds(0), std::nullopt, 200),
            "harmonic [------------------------------]    0/1000 decided,    0 pruned, 0:00 elapsed, ~?:?? left");
  EXPECT_EQ(frame_text("harmonic", {0, 0, 0}, seconds(0), std::nullopt, 200),
            "harmonic [##############################] 0/0 decided, 0 pruned, 0:00 elapsed, ~?:?? left");
}

TEST(ProgressFrame, NarrowTerminalsNarrowTheBarThenDropItThenClip) {
  const ProgressCounts counts{1000, 500, 52};
  const std::string tail = "  500/1000 decided,   52 pruned, 0:04 elapsed, ~0:04 left";
  // Name and tail take 66 columns, the bar its cells plus 3, and one column stays free: 80 leaves
  // 10 cells, 75 leaves 5, and 74 would leave 4, so the bar goes.
  EXPECT_EQ(frame_text("closeness", counts, seconds(4), seconds(4), 80), "closeness [#####-----]" + tail);
  EXPECT_EQ(frame_text("closeness", counts, seconds(4), seconds(4), 75), "closeness [##---]" + tail);
  EXPECT_EQ(frame_text("closeness", counts, seconds(4), seconds(4), 74), "closeness" + tail);
  EXPECT_EQ(frame_text("closeness", counts, seconds(4), seconds(4), 21), "closeness  500/1000 ");
  EXPECT_EQ(frame_text("closeness", counts, seconds(4), seconds(4), 0), "");
}

}  // namespace
