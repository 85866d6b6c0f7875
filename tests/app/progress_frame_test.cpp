// The text of a progress bar frame: counts, times and how it fits the terminal.
#include "app/progress/progress_frame.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::seconds;

// Minutes take a leading zero only after an hour: 75 s is 1:15, but 36061 s is 10:01:01.
TEST(ProgressFrame, ClockText) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {{0, "0:00"}, {9, "0:09"}, {75, "1:15"}, {3599, "59:59"}, {3600, "1:00:00"}, {36061, "10:01:01"}};
  for (const auto& c : cases) EXPECT_EQ(clock_text(seconds(c.seconds)), c.text) << c.seconds;
}

TEST(ProgressFrame, WideTerminalShowsTheWidestBar) {
  // At most 30 cells, whole ones only: 310 of 1000 is 9.3 cells, so 9 are filled. Counts are
  // padded to the total's width.
  EXPECT_EQ(frame_text("closeness", {1000, 310, 52}, seconds(4), seconds(9), 200),
            "closeness [#########---------------------]  310/1000 decided,   52 pruned, 0:04 elapsed, ~0:09 left");
  EXPECT_EQ(frame_text("harmonic", {1000, 0, 0}, seconds(0), std::nullopt, 200),
            "harmonic [------------------------------]    0/1000 decided,    0 pruned, 0:00 elapsed, ~?:?? left");
  // A total of 0 gives a full bar, with no share to divide out.
  EXPECT_EQ(frame_text("harmonic", {0, 0, 0}, seconds(0), std::nullopt, 200),
            "harmonic [##############################] 0/0 decided, 0 pruned, 0:00 elapsed, ~?:?? left");
}

TEST(ProgressFrame, NarrowTerminalsNarrowTheBarThenDropItThenClip) {
  const ProgressCounts counts{1000, 500, 52};
  const std::string tail = "  500/1000 decided,   52 pruned, 0:04 elapsed, ~0:04 left";
  // One column stays free: label 9, space and brackets 3, cells 10 and tail 57 make 79.
  EXPECT_EQ(frame_text("closeness", counts, seconds(4), seconds(4), 80), "closeness [#####-----]" + tail);
  EXPECT_EQ(frame_text("closeness", counts, seconds(4), seconds(4), 75), "closeness [##---]" + tail);
  // Five cells would need 75 columns; four would fit, but the bar is dropped instead.
  EXPECT_EQ(frame_text("closeness", counts, seconds(4), seconds(4), 74), "closeness" + tail);
  // Clipped to 20 characters, again one below the width.
  EXPECT_EQ(frame_text("closeness", counts, seconds(4), seconds(4), 21), "closeness  500/1000 ");
  EXPECT_EQ(frame_text("closeness", counts, seconds(4), seconds(4), 0), "");
}

}  // namespace
