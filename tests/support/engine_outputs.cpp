/*
 * Compares the collected console text and result files of two ranking runs through GoogleTest
 * checks, and counts marker lines to confirm that a run pruned enough.
 */
#include "engine_outputs.h"

#include <gtest/gtest.h>

size_t count_of(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

void expect_same_outputs(const Outputs& fast, const Outputs& reference, uint64_t k) {
  EXPECT_EQ(fast.console, reference.console) << "k " << k;
  // Returns on unequal counts, since the loop below indexes both lists by one counter.
  ASSERT_EQ(fast.files.size(), reference.files.size()) << "k " << k;
  for (size_t i = 0; i < fast.files.size(); ++i) EXPECT_EQ(fast.files[i], reference.files[i]) << "k " << k;
}

void expect_heavy_pruning(const Outputs& outputs, size_t more_than) {
  EXPECT_GT(count_of(outputs.console, " SKIPPED\n"), more_than) << "expected heavy pruning";
}
