// igraph as a peer: exact closeness and harmonic centrality of every actor,
// computed by a general-purpose graph library, in one thread, on the
// actor-actor graph in which two actors are adjacent when they share a film.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "graph/collab_graph.h"
#include "measure.h"
#include "stage_meter.h"

struct PeerScores {
  std::vector<double> by_actor;  // by position in the graph, in the ranking's terms (farness for closeness)
  Usage usage;
};

// Builds igraph's graph from g, then computes each measure asked, reporting
// every step as a stage. Nothing when the benchmark was built without igraph.
std::optional<std::map<Measure, PeerScores>> igraph_scores(const CollabGraph& g, const std::vector<Measure>& measures);
