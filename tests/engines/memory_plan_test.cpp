// The memory plan: the figures read from the system's texts, how many search
// states fit, and a run under an address-space limit that ends cleanly
// whatever the limit: ranked, or refused with a message, never aborted.
#include "centrality/fast/search/memory_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// v2 alone, v1 with memory among other controllers, a hybrid of both; lines
// of other controllers are not memory's.
TEST(MemoryPlan, MemoryCgroupsFromProcSelfCgroup) {
  struct Case {
    const char* text;
    std::vector<std::string> groups;  // root, relative, limit file
  };
  for (const Case& c : std::initializer_list<Case>{
           {"0::/user.slice/run-1.scope\n", {"/sys/fs/cgroup /user.slice/run-1.scope memory.max"}},
           {"12:pids:/a\n4:cpu,cpuacct:/b\n3:memory:/docker/42\n",
            {"/sys/fs/cgroup/memory /docker/42 memory.limit_in_bytes"}},
           {"5:blkio,memory:/\n0::/init.scope\n",
            {"/sys/fs/cgroup/memory / memory.limit_in_bytes", "/sys/fs/cgroup /init.scope memory.max"}},
           {"7:memoryless:/x\n1:name=systemd:/y\n", {}},
           {"", {}},
       }) {
    std::vector<std::string> groups;
    for (const MemoryCgroup& g : memory_cgroups(c.text))
      groups.push_back(g.root + " " + g.relative + " " + g.limit_file);
    EXPECT_EQ(groups, c.groups) << c.text;
  }
}

// What the rest of the ranking holds comes off first; a refusal (0 states)
// comes exactly when the need for one state is more than what is available.
TEST(MemoryPlan, StatesThatFitBesideTheRestKeepARoom) {
  constexpr uint64_t MiB = uint64_t{1} << 20;
  struct Case {
    uint64_t state, beside, available;
    size_t wanted, states;
  };
  for (const Case& c :
       {Case{100 * MiB, 0, kUnknownMemory, 12, 12}, Case{100 * MiB, 0, 10000 * MiB, 12, 12},
        Case{100 * MiB, 0, 541 * MiB, 12, 5}, Case{100 * MiB, 0, 141 * MiB, 12, 1},
        Case{100 * MiB, 0, 140 * MiB, 12, 0}, Case{100 * MiB, 0, 0, 12, 0}, Case{MiB, 0, 100 * MiB, 2, 2},
        Case{100 * MiB, 200 * MiB, 541 * MiB, 12, 3}, Case{100 * MiB, 300 * MiB, 441 * MiB, 12, 1},
        Case{100 * MiB, 300 * MiB, 441 * MiB - 1, 12, 0}, Case{100 * MiB, 300 * MiB, kUnknownMemory, 12, 12}}) {
    const size_t states = states_that_fit(c.state, c.beside, c.available, c.wanted);
    EXPECT_EQ(states, c.states) << c.state << " beside " << c.beside << " in " << c.available;
    if (c.available != kUnknownMemory) {
      EXPECT_EQ(states == 0, c.available < c.state + c.beside + room_kept(c.state)) << c.available;
    }
  }
}

// "a ranking needs X MiB, ... and W MiB are available": X > W, or the figures are missing.
bool refusal_figures_agree(const std::string& message) {
  unsigned long long needed = 0, one = 0, available = 0;
  return std::sscanf(message.c_str(),
                     "Not enough memory to rank: a ranking needs %llu MiB, %llu MiB of them for its one search, and "
                     "%llu MiB are available",
                     &needed, &one, &available) == 3 &&
         needed > available && needed > one;
}

// How far a run got: not started (the loader found no room for the C
// library), short of memory before the plan, refused by the plan, complete.
enum class Reached { kNotStarted, kShortBeforeThePlan, kRefusedByThePlan, kComplete };

// Address-space limits in steps of a tenth of the run's peak, from below
// what the program needs to start to where whole runs complete: each run
// gives the very files of a run without a limit, or ends with status 5,
// refused by the plan with figures that agree, or short of memory before it;
// and a larger limit never ends a run earlier. Identifiers that are
// multiples of 12 put every source on worker 0, so the files are the same
// however many search states the plan allows.
TEST(MemoryPlan, AddressSpaceSweepRanksOrRefusesWithFiguresThatAgree) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers reserve more address space than the limits leave";
#endif
  ScratchDir dir;
  const std::string generate = "'" GEN_GRAPH_EXE "' --out '" + dir.root() +
                               "/data/data_actor_graph' --actors 30000 --seed 3 --mult12 > /dev/null";
  ASSERT_EQ(std::system(generate.c_str()), 0);
  ASSERT_EQ(run_program(dir, "ref", "/dev/null").status, 0);
  const std::string closeness = read_file(dir.run_dir() + "/ref_c.txt"),
                    harmonic = read_file(dir.run_dir() + "/ref_h.txt");
  constexpr int kStepKiB = 4 * 1024;  // a tenth of the peak of 40 MiB or so
  Reached furthest = Reached::kNotStarted;
  int completed = 0, refused = 0;
  for (int kib = kStepKiB; completed < 3; kib += kStepKiB) {
    ASSERT_LT(kib, 1024 * 1024) << "no limit below 1 GiB completes";
    std::filesystem::remove(dir.run_dir() + "/res_c.txt");
    const ProgramRun run = run_program(dir, "res", "/dev/null", "ulimit -v " + std::to_string(kib) + " && ");
    SCOPED_TRACE("ulimit -v " + std::to_string(kib) + ": status " + std::to_string(run.status) + ", " + run.err);
    Reached reached = Reached::kNotStarted;
    if (run.status == 0) {
      reached = Reached::kComplete;
      EXPECT_EQ(read_file(dir.run_dir() + "/res_c.txt"), closeness);
      EXPECT_EQ(read_file(dir.run_dir() + "/res_h.txt"), harmonic);
      ++completed;
    } else if (run.status == 5 && refusal_figures_agree(run.err)) {
      reached = Reached::kRefusedByThePlan;
      ++refused;
    } else if (run.status == 5) {
      reached = Reached::kShortBeforeThePlan;
      EXPECT_EQ(run.err, "Not enough memory to load and rank this graph\n");
    } else {
      EXPECT_EQ(run.status, 127);
      EXPECT_NE(run.err.find("error while loading shared libraries"), std::string::npos);
    }
    EXPECT_GE(reached, furthest) << "a larger limit ended the run earlier";
    furthest = std::max(furthest, reached);
  }
  EXPECT_GT(refused, 0);
}

}  // namespace
