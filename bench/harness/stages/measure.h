// The program's measures as the benchmark picks them at run time: by their
// place in the program's list (app/common/program_measures.h), whose order it runs them in.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "app/common/program_measures.h"
#include "centrality/ranking.h"

enum class Measure : size_t {};

inline constexpr auto kMeasures = [] {
  std::array<Measure, ProgramMeasures::kCount> all{};
  for (size_t i = 0; i < all.size(); ++i) all[i] = Measure{i};
  return all;
}();

// What visit.template operator()<M>() gives for the measure M at m's place.
template <class Result, class Visit>
Result of_measure(Measure m, Visit visit) {
  Result result{};
  for_each_measure(ProgramMeasures{}, [&]<class M, size_t i>() {
    if (i == static_cast<size_t>(m)) result = visit.template operator()<M>();
  });
  return result;
}

// Its name, its result file's suffix after the output prefix, the order of
// its ranking and the value its file prints for a score.
inline std::string measure_name(Measure m) {
  return of_measure<std::string>(m, []<class M>() { return MeasureTexts<M>::kName; });
}
inline std::string result_suffix(Measure m) {
  return of_measure<std::string>(m, []<class M>() { return MeasureTexts<M>::kFileSuffix; });
}
inline Order measure_order(Measure m) {
  return of_measure<Order>(m, []<class M>() { return M::kTraits.order; });
}
inline auto printed_value(Measure m) {
  return of_measure<double (*)(double)>(m, []<class M>() { return &M::printed; });
}
