// igraph as a peer: exact closeness and harmonic centrality of every actor,
// computed by a general-purpose graph library, in one thread, on the
// actor-actor graph in which two actors are adjacent when they share a film.
#pragma once

#include <functional>
#include <vector>

#include "graph/collab_graph.h"
#include "measure.h"
#include "stage_meter.h"

struct PeerScores {
  std::vector<double> by_actor;  // by position in the graph, in the ranking's terms (farness for closeness)
  Usage usage;
};

using OnPeerScores = std::function<void(Measure, const PeerScores&)>;

// Builds igraph's graph from g, then computes each measure asked, reporting
// every step as a stage and handing each measure's scores to on_scores as
// soon as they exist: a peer run can take far longer than ours. False, and
// nothing done, when the benchmark was built without igraph.
bool run_igraph_peer(const CollabGraph& g, const std::vector<Measure>& measures, const OnPeerScores& on_scores);
