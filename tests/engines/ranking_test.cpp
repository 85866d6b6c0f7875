// Both rankings: the worked examples (identifiers multiples of 12 put every
// search on worker 0, in order), exactness against full searches, the map
// engine, and what must hold whatever the timing of 12 workers.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <new>
#include <numeric>
#include <random>
#include <sstream>
#include <system_error>
#include <thread>

#include "app/files/result_file.h"
#include "centrality/closeness.h"
#include "centrality/fast/fast_engine.h"
#include "centrality/fast/search/memory_plan.h"
#include "centrality/harmonic.h"
#include "centrality/reference/map_engine.h"
#include "console/console.h"
#include "console/console_lines.h"
#include "engine_runs.h"
#include "graph/collab_graph.h"
#include "graph/store.h"
#include "test_support.h"

namespace {

RankedOutput run_closeness(uint64_t k) {
  return rank_into_scratch([&] { return fast_ranking<ClosenessMeasure>(k, CollabGraph::from_store()); },
                           ClosenessMeasure::printed);
}
RankedOutput run_harmonic(uint64_t k) {
  return rank_into_scratch([&] { return fast_ranking<HarmonicMeasure>(k, CollabGraph::from_store()); },
                           HarmonicMeasure::printed);
}

const GraphText kPath{"0\tX\n12\tY\n24\tZ\n", "1\tXY\n2\tYZ\n", "1\t0\n1\t12\n2\t12\n2\t24\n"};

TEST(Closeness, PathWithOneSlotReplacesAndTrims) {
  load_texts(kPath);
  const RankedOutput out = run_closeness(1);
  EXPECT_EQ(out.console, "0 X\n\tCC: 0.666667\n12 Y\n\tCC: 1\n24 Z\n\tCC: 0.666667\n");
  EXPECT_EQ(out.file, "12\tY\t1\n");
}

TEST(Harmonic, PathWithOneSlotKeepsTheTrueBest) {
  load_texts(kPath);
  const RankedOutput out = run_harmonic(1);
  // The bound counts the dequeued actor at 1/d, so 12 (bound 2) is not pruned.
  EXPECT_EQ(out.console, "0 X\n\tHC: 1.5\n12 Y\n\tHC: 2\n24 Z SKIPPED\n");
  EXPECT_EQ(out.file, "12\tY\t2\n");
}

TEST(Harmonic, EqualScoreCompletesAndIsTrimmed) {
  load_texts({"0\tA\n12\tB\n24\tLoner\n", "1\tAB\n", "1\t0\n1\t12\n"});
  const RankedOutput out = run_harmonic(1);
  EXPECT_EQ(out.console, "0 A\n\tHC: 1\n12 B\n\tHC: 1\n24 Loner\n\tHC: 0\n");
  EXPECT_EQ(out.file, "0\tA\t1\n");
}

TEST(Harmonic, BoundEqualToLastPrunes) {
  // N = 5. Source 12 has one neighbour: bound 3/2 + 1 = 2.5, equal to the 2.5 of
  // source 0, so it is pruned. Source 36 has bound 2/2 + 2 = 3, equal to the 3 of 24.
  load_texts({"0\tA\n12\tB\n24\tC\n36\tD\n48\tE\n", "1\tF1\n2\tF2\n", "1\t0\n1\t24\n1\t36\n2\t12\n2\t24\n"});
  const RankedOutput out = run_harmonic(1);
  EXPECT_EQ(out.console, "0 A\n\tHC: 2.5\n12 B SKIPPED\n24 C\n\tHC: 3\n36 D SKIPPED\n48 E\n\tHC: 0\n");
  EXPECT_EQ(out.file, "24\tC\t3\n");
}

struct SmallStoreCase {
  const char* name;
  GraphText text;
  const char* closeness_file;
  const char* harmonic_file;
};

void PrintTo(const SmallStoreCase& c, std::ostream* os) { *os << c.name; }

class SmallStore : public testing::TestWithParam<SmallStoreCase> {};

// Fewer actors than k: nothing is pruned and every actor is ranked.
TEST_P(SmallStore, RanksEveryActor) {
  load_texts(GetParam().text);
  const RankedOutput c = run_closeness(100), h = run_harmonic(100);
  EXPECT_EQ(c.file, GetParam().closeness_file);
  EXPECT_EQ(h.file, GetParam().harmonic_file);
  EXPECT_EQ(c.console.find("SKIPPED"), std::string::npos);
  EXPECT_EQ(h.console.find("SKIPPED"), std::string::npos);
}

// Identifiers are multiples of 12, so equal scores arrive in identifier order.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmallStore,
    testing::Values(
        SmallStoreCase{
            "Pair", {"0\tA\n12\tB\n", "1\tF\n", "1\t0\n1\t12\n"}, "0\tA\t1\n12\tB\t1\n", "0\tA\t1\n12\tB\t1\n"},
        SmallStoreCase{"Path",
                       {"12\tX\n24\tY\n36\tZ\n", "1\tXY\n2\tYZ\n", "1\t12\n1\t24\n2\t24\n2\t36\n"},
                       "24\tY\t1\n12\tX\t0.666667\n36\tZ\t0.666667\n",
                       "24\tY\t2\n12\tX\t1.5\n36\tZ\t1.5\n"},
        SmallStoreCase{"CompleteGroupOfFour",
                       {"0\tA\n12\tB\n24\tC\n36\tD\n", "1\tF\n", "1\t0\n1\t12\n1\t24\n1\t36\n"},
                       "0\tA\t1\n12\tB\t1\n24\tC\t1\n36\tD\t1\n",
                       "0\tA\t3\n12\tB\t3\n24\tC\t3\n36\tD\t3\n"},
        // A small component ranks low on closeness although its actors are near.
        SmallStoreCase{
            "SeparateComponentAndLoner",
            {"0\tA\n12\tB\n24\tC\n36\tD\n48\tE\n60\tLoner\n", "1\tABC\n2\tDE\n", "1\t0\n1\t12\n1\t24\n2\t36\n2\t48\n"},
            "0\tA\t0.4\n12\tB\t0.4\n24\tC\t0.4\n36\tD\t0.2\n48\tE\t0.2\n60\tLoner\t0\n",
            "0\tA\t2\n12\tB\t2\n24\tC\t2\n36\tD\t1\n48\tE\t1\n60\tLoner\t0\n"},
        SmallStoreCase{"SingleActorZero", {"0\tOnly\n", "", ""}, "0\tOnly\t0\n", "0\tOnly\t0\n"},
        // Negative identifiers are reached and counted but never ranked.
        SmallStoreCase{"NegativeNeighbour",
                       {"-4\tNeg\n0\tA\n12\tB\n", "1\tF\n2\tG\n", "1\t-4\n1\t0\n2\t0\n2\t12\n"},
                       "0\tA\t1\n12\tB\t0.666667\n",
                       "0\tA\t2\n12\tB\t1.5\n"},
        SmallStoreCase{"Empty", {"", "", ""}, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The list of any length against the plain linear insertion it replaces:
// scores drawn from a few values (and infinity) so most arrive tied, in
// shuffled identifier order so that ties must be put in identifier order,
// checked after every insertion, for lists shorter and longer than what they get.
TEST(RankedList, KeepsTheLinearInsertionsOrderTiesByIdentifier) {
  std::mt19937_64 rng(7);
  const double values[] = {0.5, 1.0, 1.0 / 3, 2.0, std::numeric_limits<double>::infinity()};
  std::vector<int32_t> ids(600);
  std::iota(ids.begin(), ids.end(), -100);
  const std::string_view name = "Ada";
  for (const Order order : {Order::kAscending, Order::kDescending}) {
    for (const uint64_t k : {1, 2, 37, 100, 1000}) {
      RankedList list(k, order);
      Ranking plain;
      std::shuffle(ids.begin(), ids.end(), rng);
      for (const int32_t id : ids) {
        const double score = values[rng() % 5];
        list.insert({id, score, &name});
        insert_ranked(plain, k, order, {id, score, &name});
        ASSERT_EQ(list.best_first(), plain) << "k " << k << " after " << id;
        ASSERT_EQ(list.full(), plain.size() == k);
        if (list.full()) {
          ASSERT_EQ(list.last(), plain.back());
        }
      }
      for (size_t i = 1; i < plain.size(); ++i) ASSERT_TRUE(ranks_before(order, plain[i - 1], plain[i]));
    }
  }
}

// Pruned runs on worker 0 alone: the map engine and the fast engine must
// print and write the very same bytes.
TEST(Engines, FastMatchesMapEngineByteForByte) {
  for (uint64_t seed : {1, 2, 3}) {
    load_texts(random_graph(seed, 400, 150, 900, 12));
    for (uint64_t k : {1, 5, 20}) {
      const RankedOutput fast_c = run_closeness(k);
      const RankedOutput map_c =
          rank_into_scratch([&] { return map_ranking<ClosenessMeasure>(k); }, ClosenessMeasure::printed);
      const RankedOutput fast_h = run_harmonic(k);
      const RankedOutput map_h =
          rank_into_scratch([&] { return map_ranking<HarmonicMeasure>(k); }, HarmonicMeasure::printed);
      EXPECT_EQ(fast_c.console, map_c.console) << "seed " << seed << " k " << k;
      EXPECT_EQ(fast_c.file, map_c.file);
      EXPECT_EQ(fast_h.console, map_h.console);
      EXPECT_EQ(fast_h.file, map_h.file);
      EXPECT_NE(fast_c.console.find("SKIPPED"), std::string::npos);
      EXPECT_NE(fast_h.console.find("SKIPPED"), std::string::npos);
    }
  }
}

TEST(Engines, PrunedRankingsAreTheTrueTopK) {
  for (uint64_t seed : {4, 5}) {
    load_texts(random_graph(seed, 500, 200, 1100, 12));
    const Ranking true_c = all_closeness_scores(), true_h = all_harmonic_scores();
    for (uint64_t k : {1, 3, 10, 40}) {
      expect_true_top_k(run_closeness(k).ranking, true_c, k, Order::kAscending);
      expect_true_top_k(run_harmonic(k).ranking, true_h, k, Order::kDescending);
    }
  }
}

// Lines of the form "ID NAME SKIPPED" or "ID NAME" + "\tXC: value".
std::map<int32_t, int> outcomes_per_actor(const std::string& console, const char* label) {
  std::map<int32_t, int> outcomes;
  std::istringstream lines(console);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(label, 0) == 0) continue;
    const int32_t id = std::stoi(line);
    EXPECT_EQ(A.at(id).name, line.substr(line.find(' ') + 1, A.at(id).name.size())) << line;
    const bool skipped = line.size() > 8 && line.compare(line.size() - 8, 8, " SKIPPED") == 0;
    if (!skipped) {
      std::string value;
      EXPECT_TRUE(std::getline(lines, value)) << "progress line without its value: " << line;
      EXPECT_EQ(value.rfind(label, 0), 0u) << value;
    }
    ++outcomes[id];
  }
  return outcomes;
}

TEST(Engines, TwelveWorkersGiveOneWholeOutcomePerActor) {
  load_texts(random_graph(9, 2000, 700, 5000, 1));
  const Ranking true_c = all_closeness_scores(), true_h = all_harmonic_scores();
  const RankedOutput c = run_closeness(25), h = run_harmonic(25);
  expect_true_top_k(c.ranking, true_c, 25, Order::kAscending);
  expect_true_top_k(h.ranking, true_h, 25, Order::kDescending);
  for (const auto& [out, label] : {std::pair{&c, "\tCC: "}, std::pair{&h, "\tHC: "}}) {
    const std::map<int32_t, int> outcomes = outcomes_per_actor(out->console, label);
    EXPECT_EQ(outcomes.size(), A.size());
    for (const auto& [id, count] : outcomes) EXPECT_EQ(count, 1) << "actor " << id;
  }
}

// The writer reads each name from its entry: the store, emptied, has none.
TEST(ResultFile, NamesComeWithTheEntries) {
  load_texts({"", "", ""});
  const std::string_view first = "Mira Vell", second = "Ines\tDaro";
  ScratchDir dir;
  const std::string path = dir.root() + "/out_h.txt";
  ASSERT_FALSE(write_result_file(path, Ranking{{1, 2.0, &first}, {-3, 1.5, &second}}, HarmonicMeasure::printed));
  EXPECT_EQ(read_file(path), "1\tMira Vell\t2\n-3\tInes\tDaro\t1.5\n");
}

TEST(ResultFile, UnwritableFileIsAFailureThatSaysWhy) {
  const std::string_view name = "B";
  const std::optional<Failure> failure =
      write_result_file("/nonexistent-folder/out_c.txt", Ranking{{12, 1.0, &name}}, ClosenessMeasure::printed);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->message, "Could not write /nonexistent-folder/out_c.txt: No such file or directory");
}

// A worker printing a run of skip lines keeps the console meanwhile: another
// thread's line waits for the end of the run, and the lines of the run, which
// take the stream's lock again inside the hold, do not wait on themselves.
TEST(ConsoleLines, AnotherThreadsLineWaitsForTheEndOfTheHold) {
  const std::string printed = capture_stdout([] {
    std::atomic<bool> started{false};
    std::thread other;
    ConsoleLines lines("");
    {
      OutcomeHold console(lines);
      console.hold();
      print_whole("run 1\n");
      other = std::thread([&] {
        started = true;
        print_whole("other\n");
      });
      while (!started) std::this_thread::yield();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));  // without the hold, "other" is out by now
      print_whole("run 2\n");
    }
    other.join();
  });
  EXPECT_EQ(printed, "run 1\nrun 2\nother\n");
}

}  // namespace

namespace {

// A worker out of memory ends its own work; the others end theirs, and the
// failure reaches the caller once all have joined.
TEST(Engines, AWorkerOutOfMemoryFailsTheRunOnTheCallingThread) {
  std::atomic<int> ended{0};
  const auto work = [&](int w) {
    ++ended;
    if (w == 5) throw std::bad_alloc();
  };
  EXPECT_THROW(run_on_workers(12, work), std::bad_alloc);
  EXPECT_EQ(ended, 12);
}

// A thread that cannot start: the address space is limited to a little more
// than the process holds, so after a few 8 MiB stacks the next finds no
// room. None of the work may run (the started threads would wait for the
// missing one), and the failure reaches the caller once they have joined.
TEST(Engines, AThreadThatCannotStartRunsNoWork) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit leaves";
#endif
  const auto twelve_in_little_room = [] {
    std::ifstream statm("/proc/self/statm");
    uint64_t pages = 0;
    statm >> pages;
    const rlim_t size = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    const rlimit limit{size + (rlim_t{20} << 20), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
    std::atomic<int> ran{0};
    try {
      run_on_workers(12, [&](int) { ++ran; });
    } catch (const std::system_error&) {
      std::_Exit(ran == 0 ? 0 : 1);
    }
    std::_Exit(2);
  };
  EXPECT_EXIT(twelve_in_little_room(), testing::ExitedWithCode(0), "");
}

// The fast engine, with worker 5 out of memory at its tenth decision.
struct OutOfMemoryEngine {
  const FastEngine& engine;
  uint64_t num_actors() const { return engine.num_actors(); }
  std::vector<Source> sources_of_worker(int w, int workers) const { return engine.sources_of_worker(w, workers); }

  template <class Measure>
  struct Run {
    FastRun<Measure> run;
    template <class Report>
    void rank(int worker, Report report) {
      int decided = 0;
      run.rank(worker, [&](const Source& source, const auto& acc) {
        if (worker == 5 && ++decided == 10) throw std::bad_alloc();
        report(source, acc);
      });
    }
  };
  template <class Measure>
  Run<Measure> start(const Shares& shares, SharedRanking& shared, const RunSetup& setup) const {
    return Run<Measure>{engine.start<Measure>(shares, shared, setup)};
  }
};

// The fast engine's workers meet at every window: one out of memory must end
// the run with the bad_alloc on the calling thread, never a terminate, nor
// the others waiting at a meeting it will not come to.
TEST(Engines, AFastWorkerOutOfMemoryLeavesNoOtherWaiting) {
  load_texts(random_graph(41, 20000, 4000, 40000, 1));
  const CollabGraph g = CollabGraph::from_store();
  SearchMemo memo(g);
  const FastEngine engine(g, memo, plan_search_states(memo.linking_graph(), 0, kWorkers).states);
  capture_stdout([&] {
    EXPECT_THROW(run_ranking<ClosenessMeasure>(100, OutOfMemoryEngine{engine}, console_setup<ClosenessMeasure>()),
                 std::bad_alloc);
    EXPECT_THROW(run_ranking<HarmonicMeasure>(100, OutOfMemoryEngine{engine}, console_setup<HarmonicMeasure>()),
                 std::bad_alloc);
  });
}

}  // namespace
