// The best-k list of one ranking run.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// (actor identifier, score), best first.
using Ranking = std::vector<std::pair<int32_t, double>>;

enum class Order { kAscending, kDescending };

// True when score a ranks strictly before score b.
inline bool beats(Order order, double a, double b) { return order == Order::kAscending ? a < b : a > b; }

// Inserts before the first entry the new score beats strictly, so equal scores
// keep their order of arrival, then trims the list back to k entries.
void insert_ranked(Ranking& ranking, uint64_t k, Order order, int32_t id, double score);
