// What every load and every ranking must satisfy, whatever the input: a
// consistent store, and rankings equal to the true best k of the scores that
// plain full searches give, with no pruning and the formulas written plainly. Free of the test framework, so the fuzz
// targets hold every run to the same standard as the tests.
#pragma once

#include <cstdint>
#include <string>

#include "centrality/ranking.h"

// Empty when every film an actor lists is stored, every actor a film lists is
// stored, each (actor, film) pair is listed as often on both sides, and
// MAX_ACTOR_ID is the largest actor identifier, or -1. Otherwise the first
// difference, in words.
std::string store_mismatch();

// The scores of every rankable actor: (identifier, farness) and
// (identifier, harmonic sum).
Ranking all_closeness_scores();
Ranking all_harmonic_scores();

// Empty when ranking is the true best k of all_scores, ties aside: the same
// scores in order, and every ranked actor holding its own true score, to 12
// significant digits (the engines round in another order).
// Otherwise the first difference, in words.
std::string top_k_mismatch(const Ranking& ranking, Ranking all_scores, uint64_t k, Order order);
