// The console's text of each measure: the label between "ID NAME" and the
// value of a progress line. A measure the console shows has one here.
#pragma once

#include "centrality/closeness.h"
#include "centrality/harmonic.h"

template <class Measure>
struct ConsoleLabel;

template <>
struct ConsoleLabel<ClosenessMeasure> {
  static constexpr const char* kProgress = "\n\tCC: ";
};

template <>
struct ConsoleLabel<HarmonicMeasure> {
  static constexpr const char* kProgress = "\n\tHC: ";
};
