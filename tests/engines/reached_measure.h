// A third measure, for the tests alone: the number of actors a search
// reaches, the source included, ranked descending. Its formula, its tally and
// its console label sit here together, as a new measure's would in the
// program; it shows that a measure enters the engines with its own files.
#pragma once

#include <cstdint>
#include <optional>

#include "app/common/program_measures.h"
#include "centrality/fast/tally/landmark_bounds.h"
#include "centrality/fast/tally/tally_of.h"
#include "centrality/measure.h"

struct ReachedMeasure {
  static constexpr MeasureTraits kTraits{Order::kDescending, false};

  struct Accumulators {
    uint64_t reached = 0;  // entries expanded, the source included
  };

  // No search reaches more than the n actors, whatever it has seen: the
  // bound stays n, so it never gets better as the search goes on.
  static bool prunes(const Accumulators&, uint32_t, uint64_t, uint64_t n, double last) {
    return !(static_cast<double>(n) > last);
  }
  static void before_expand(Accumulators&, uint32_t) {}
  static void after_expand(Accumulators& acc, uint32_t) { ++acc.reached; }
  static double score(const Accumulators& acc, uint64_t) { return static_cast<double>(acc.reached); }
  static double printed(double score) { return score; }
};

// The count is the component's size, known before any search; a one-by-one
// search checks the bound n at every entry after the source's, so it is
// pruned exactly when the component holds another actor and n does not beat
// the last score. Counts below 2^53 are exact in doubles: no rounding to cover.
class ReachedTally {
 public:
  static constexpr bool kProvesFromFirstLevel = false;

  void add_level(uint32_t, uint64_t size, uint64_t) { reached_ += size; }
  bool complete(uint64_t component) const { return reached_ == component; }
  bool pruned(uint64_t component, const LandmarkBounds::Profile*, uint64_t n, double last) const {
    return component > 1 && ReachedMeasure::prunes({}, 1, 0, n, last);
  }
  bool borderline(double) const { return false; }
  // An actor it covers shares its films, so its component and its bound.
  bool pruned_if_covered(uint64_t component, const LandmarkBounds::Profile* far, uint64_t n, double last) const {
    return pruned(component, far, n, last);
  }
  ReachedMeasure::Accumulators accumulators() const { return {reached_}; }
  std::optional<ReachedMeasure::Accumulators> proven_better(uint64_t, const LandmarkBounds::Profile*, uint64_t,
                                                            double) const {
    return {};
  }

 private:
  uint64_t reached_ = 0;
};

template <>
struct TallyOf<ReachedMeasure> {
  using type = ReachedTally;
};

// Its console label alone: the tests rank it with no file and no table.
template <>
struct MeasureTexts<ReachedMeasure> {
  static constexpr const char* kProgressLabel = "\n\tRC: ";
};
