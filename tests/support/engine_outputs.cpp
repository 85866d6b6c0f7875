/*
 * Runs the fast engine and the one-by-one engine on the same graph and requires equal console text
 * and result files. The fast engine runs twice, once with a memo shared by both rankings and once
 * with a memo for each. Only text is compared, so a difference in order, rounding or messages
 * counts.
 */
#include "engine_outputs.h"

#include <gtest/gtest.h>

#include "centrality/fast/search_memo.h"
#include "centrality/reference/one_by_one.h"
#include "engine_runs.h"

size_t count_of(const std::string& text, const std::string& part) {
  size_t count = 0;
  // The search goes on one character after a match, so overlapping matches count: "aa" is found
  // twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

void expect_same_outputs(const Outputs& fast, const Outputs& reference, uint64_t k) {
  EXPECT_EQ(fast.console, reference.console) << "k " << k;
  EXPECT_EQ(fast.closeness_file, reference.closeness_file) << "k " << k;
  EXPECT_EQ(fast.harmonic_file, reference.harmonic_file) << "k " << k;
}

Outputs one_by_one_outputs(const CollabGraph& g, uint64_t k) {
  return run_both([&] { return one_by_one::closeness(k, g, console_setup()); },
                  [&] { return one_by_one::harmonic(k, g, console_setup()); });
}

Outputs expect_fast_engine_matches_one_by_one(const CollabGraph& g, uint64_t k) {
  // Both calls hold this memo by reference, and closeness must run before harmonic for the second
  // to find anything in it.
  SearchMemo memo(g);
  const Outputs shared = run_both([&] { return closeness(k, g, memo); }, [&] { return harmonic(k, g, memo); });
  const Outputs alone = run_both([&] { return closeness(k, g); }, [&] { return harmonic(k, g); });
  const Outputs one_by_one = one_by_one_outputs(g, k);
  expect_same_outputs(shared, one_by_one, k);
  expect_same_outputs(alone, one_by_one, k);
  return one_by_one;
}

void expect_heavy_pruning(const Outputs& outputs, size_t more_than) {
  // The console text holds both rankings, so more_than is a limit on their skipped actors
  // together.
  EXPECT_GT(count_of(outputs.console, " SKIPPED\n"), more_than) << "expected heavy pruning";
}
