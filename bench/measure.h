// The two rankings the program makes, as the benchmark names and orders them.
#pragma once

#include <array>
#include <string>

#include "centrality/ranking.h"

enum class Measure { kCloseness, kHarmonic };

inline constexpr std::array kMeasures{Measure::kCloseness, Measure::kHarmonic};

inline std::string measure_name(Measure m) { return m == Measure::kCloseness ? "closeness" : "harmonic"; }

// The result file's suffix after the output prefix.
inline std::string result_suffix(Measure m) { return m == Measure::kCloseness ? "_c.txt" : "_h.txt"; }

// Closeness rankings hold farness, lower first; harmonic sums rank higher first.
inline Order measure_order(Measure m) { return m == Measure::kCloseness ? Order::kAscending : Order::kDescending; }
