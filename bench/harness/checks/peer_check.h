// Our top k against a peer's score of every actor, ties aside: the k best
// scores must agree in order, and every actor we rank must hold the peer's
// score, each within a relative 1e-9.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "centrality/ranking.h"
#include "graph/collab_graph.h"

// peer_scores is indexed by actor position in g, in the ranking's terms.
// Nothing when they agree, else the first disagreement.
std::optional<std::string> peer_disagreement(const Ranking& ours, const std::vector<double>& peer_scores,
                                             const CollabGraph& g, Order order, uint64_t k);
