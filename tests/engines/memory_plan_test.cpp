// The memory plan: the figures read from the system's texts, how many search
// states fit, and a run under an address-space limit that ends cleanly
// whatever the limit: ranked, or refused with a message, never aborted.
#include "centrality/fast/search/memory_plan.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/memory_probe.h"
#include "test_support.h"

namespace {

TEST(MemoryPlan, FiguresFromTheSystemsTexts) {
  EXPECT_EQ(meminfo_available("MemTotal:       24000000 kB\nMemFree:  1 kB\nMemAvailable:   2048 kB\n"), 2048u * 1024);
  EXPECT_EQ(meminfo_available("MemTotal: 1 kB\n"), kUnknownMemory);
  struct Case {
    const char *max, *current;
    uint64_t room;
  };
  for (const Case& c : {Case{"1000\n", "400\n", 600}, Case{"max\n", "400\n", kUnknownMemory},
                        Case{"400\n", "1000\n", 0}, Case{"", "", kUnknownMemory}}) {
    EXPECT_EQ(cgroup_room(c.max, c.current), c.room) << c.max << " " << c.current;
  }
}

TEST(MemoryPlan, StatesThatFitKeepARoomForTheRest) {
  constexpr uint64_t MiB = uint64_t{1} << 20;
  struct Case {
    uint64_t state, available;
    size_t wanted, states;
  };
  for (const Case& c : {Case{100 * MiB, kUnknownMemory, 12, 12}, Case{100 * MiB, 10000 * MiB, 12, 12},
                        Case{100 * MiB, 541 * MiB, 12, 5}, Case{100 * MiB, 141 * MiB, 12, 1},
                        Case{100 * MiB, 140 * MiB, 12, 0}, Case{100 * MiB, 0, 12, 0}, Case{MiB, 100 * MiB, 2, 2}}) {
    EXPECT_EQ(states_that_fit(c.state, c.available, c.wanted), c.states) << c.state << " in " << c.available;
  }
}

// Limits from below what loading needs to what a whole run needs: each run
// ranks, or says on standard error that memory or a thread was short, with
// a status of its own.
TEST(MemoryPlan, AnAddressSpaceLimitEndsTheRunCleanly) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers reserve more address space than the limits leave";
#endif
  ScratchDir dir;
  const std::string generate =
      "'" GEN_GRAPH_EXE "' --out '" + dir.root() + "/data/data_actor_graph' --actors 30000 --seed 3 > /dev/null";
  ASSERT_EQ(std::system(generate.c_str()), 0);
  int refused = 0;
  for (int mebibytes = 16; mebibytes <= 512; mebibytes *= 2) {
    const ProgramRun run =
        run_program(dir, "res", "/dev/null", "ulimit -v " + std::to_string(mebibytes * 1024) + " && ");
    SCOPED_TRACE(std::to_string(mebibytes) + " MiB: status " + std::to_string(run.status) + ", " + run.err);
    if (run.status == 5) {
      ++refused;
      EXPECT_EQ(run.err.rfind("Not enough memory", 0), 0u);
    } else if (run.status == 4) {
      EXPECT_EQ(run.err.rfind("Could not start a thread", 0), 0u);
    } else {
      EXPECT_EQ(run.status, 0);
    }
  }
  EXPECT_GT(refused, 0);
}

}  // namespace
