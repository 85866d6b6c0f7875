// A list of measures as a type, and a walk over it: what the run, its files,
// its table, the memory plan and the tests iterate instead of naming each
// measure. The program's own list is app/common/program_measures.h.
#pragma once

#include <cstddef>
#include <utility>

#include "centrality/measure.h"

template <RankingMeasure... Measures>
struct MeasureList {
  static constexpr size_t kCount = sizeof...(Measures);
};

// Calls visit.template operator()<Measure, Index>() for each measure of the
// list, in its order: [&]<class Measure, size_t i>() { ... }.
template <class... Measures, class Visit>
void for_each_measure(MeasureList<Measures...>, Visit visit) {
  [&]<size_t... Index>(std::index_sequence<Index...>) { (visit.template operator()<Measures, Index>(), ...); }
  (std::index_sequence_for<Measures...>{});
}
