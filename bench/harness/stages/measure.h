// The two rankings the program makes, as the benchmark names and orders them.
#pragma once

#include <array>
#include <string>

#include "centrality/closeness.h"
#include "centrality/harmonic.h"
#include "centrality/ranking.h"

enum class Measure { kCloseness, kHarmonic };

inline constexpr std::array kMeasures{Measure::kCloseness, Measure::kHarmonic};

inline std::string measure_name(Measure m) { return m == Measure::kCloseness ? "closeness" : "harmonic"; }

// The result file's suffix after the output prefix, the order of the ranking
// and the value its file prints for a score, as the measure defines them.
inline std::string result_suffix(Measure m) {
  return m == Measure::kCloseness ? ClosenessMeasure::kTraits.file_suffix : HarmonicMeasure::kTraits.file_suffix;
}
inline Order measure_order(Measure m) {
  return m == Measure::kCloseness ? ClosenessMeasure::kTraits.order : HarmonicMeasure::kTraits.order;
}
inline auto printed_value(Measure m) {
  return m == Measure::kCloseness ? ClosenessMeasure::printed : HarmonicMeasure::printed;
}
