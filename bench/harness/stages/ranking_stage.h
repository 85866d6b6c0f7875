// One ranking run as a benchmark stage: timed, its result file written, its
// search counters and scan rates reported.
#pragma once

#include <string>

#include "centrality/ranking.h"
#include "engines.h"
#include "graph/collab_graph.h"
#include "measure.h"
#include "stage_meter.h"

struct RankedStage {
  Ranking ranking;
  Usage usage;
};

// Writes its result file at out_prefix + the measure's suffix.
RankedStage run_ranking_stage(const Engine& engine, Measure m, const CollabGraph& g, SearchMemo& memo,
                              const std::string& out_prefix);

// The stage's row label: "closeness [engine]".
std::string ranking_label(const Engine& engine, Measure m);
