// The final console table: the rankings side by side.
#pragma once

#include "app/common/program_measures.h"

// The rankings side by side, a column a measure in the program's order, one
// rank per row, for as many rows as all of them fill.
void PrintFinalTable(const ProgramRankings& rankings);
