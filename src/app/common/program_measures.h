// The measures the program ranks, in the order it ranks them, writes their
// files, answers --rank and shows their columns; and its texts of each: its
// name in the progress bar and the --rank answers, its result file's suffix
// after the output prefix, its column's title in the final table, and the
// label its console lines put between "ID NAME" and the value. A measure
// enters the program here: an entry of the list, and its texts. The include
// of its tally is what the fast engine's Tally<Measure> finds where the app
// instantiates it, after this list.
#pragma once

#include <array>

#include "centrality/fast/tally/closeness_tally.h"
#include "centrality/fast/tally/harmonic_tally.h"
#include "centrality/measure_list.h"
#include "centrality/ranking.h"

using ProgramMeasures = MeasureList<ClosenessMeasure, HarmonicMeasure>;

// One ranking a measure, in the list's order.
using ProgramRankings = std::array<Ranking, ProgramMeasures::kCount>;

template <class Measure>
struct MeasureTexts;

template <>
struct MeasureTexts<ClosenessMeasure> {
  static constexpr const char* kName = "closeness";
  static constexpr const char* kFileSuffix = "_c.txt";
  static constexpr const char* kColumnTitle = "CLOSENESS CENTRALITY";
  static constexpr const char* kProgressLabel = "\n\tCC: ";
};

template <>
struct MeasureTexts<HarmonicMeasure> {
  static constexpr const char* kName = "harmonic";
  static constexpr const char* kFileSuffix = "_h.txt";
  static constexpr const char* kColumnTitle = "HARMONIC CENTRALITY";
  static constexpr const char* kProgressLabel = "\n\tHC: ";
};
