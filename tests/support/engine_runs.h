// The rankings as the tests and fuzz targets run them: as the program does,
// with 12 workers, outcomes as console lines on standard output, and as many
// multi-source search states as the memory plan gives.
#pragma once

#include <cstdint>

#include "centrality/fast/search_memo.h"
#include "centrality/frame/run_frame.h"
#include "centrality/ranking.h"
#include "graph/collab_graph.h"

// One setup for every ranking of the process; its progress counters hold
// those of the latest ranking.
const RunSetup& console_setup();

// The fast engine, with the memo the rankings of one graph share or with one of its own.
Ranking closeness(uint64_t k, const CollabGraph& g, SearchMemo& memo);
Ranking harmonic(uint64_t k, const CollabGraph& g, SearchMemo& memo);
Ranking closeness(uint64_t k, const CollabGraph& g);
Ranking harmonic(uint64_t k, const CollabGraph& g);
