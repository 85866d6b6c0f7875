// Which tally turns a measure's level sizes into outcomes for the fast engine:
// the measures themselves know nothing of level sizes.
#pragma once

template <class Measure>
struct TallyOf;

template <class Measure>
using Tally = typename TallyOf<Measure>::type;
