// Which tally turns a measure's level sizes into outcomes for the fast engine:
// the measures themselves know nothing of level sizes. Each tally's header,
// beside its measure's formula in name, specializes TallyOf for it.
#pragma once

#include "centrality/fast/tally/landmark_bounds.h"
#include "centrality/measure.h"

template <class Measure>
struct TallyOf;

template <class Measure>
requires MeasureTally<typename TallyOf<Measure>::type, Measure, LandmarkBounds::Profile>
using Tally = typename TallyOf<Measure>::type;
