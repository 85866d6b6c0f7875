// The final console table: both rankings side by side.
#pragma once

#include "centrality/ranking.h"

// Both rankings side by side, one rank per row, for as many rows as both fill.
void PrintFinalTable(const Ranking& closeness_ranking, const Ranking& harmonic_ranking);
