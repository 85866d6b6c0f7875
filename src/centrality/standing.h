// Where one actor's score stands among the ranked actors (those with
// identifiers from 0): how many score strictly better, and how many the same.
// A ranking whose last score stays fixed at a threshold decides every other
// actor against it with the rankings' own searches, derivations and bounds;
// only the actors it does not prune need a score.
#pragma once

#include <cstdint>

#include "centrality/ranking.h"

struct Standing {
  uint64_t better = 0;  // ranked actors scoring strictly better
  uint64_t equal = 0;  // other ranked actors with the very same score
};

// The fixed last score against which a pruned search certainly scores
// strictly worse than `score`, rounding included. A prune proves, as real
// numbers, that the score is no better than a bound that reached the
// threshold; the closeness bound and score are a few roundings from their
// real values, the harmonic ones sums of at most 2^32 terms, each within a
// relative 2^32 * 2^-52 = 2^-20 (see harmonic_tally.h). So a threshold a
// relative 2^-16 worse leaves the pruned ones strictly worse, in doubles.
// Needs a finite closeness score and a positive harmonic one: those of actors
// who reach somebody.
double threshold_worse_than(Order order, double score);

// The standing of `score` among contenders, the outcome of a run against a
// threshold no better than threshold_worse_than(score): every ranked actor
// left out scores strictly worse. The actor own_id itself is not counted.
Standing standing_among(const Ranking& contenders, Order order, double score, int32_t own_id);
