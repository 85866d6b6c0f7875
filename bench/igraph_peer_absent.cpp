// Linked instead of igraph_peer.cpp when igraph was not found at configure time.
#include "igraph_peer.h"

std::optional<std::map<Measure, PeerScores>> igraph_scores(const CollabGraph&, const std::vector<Measure>&) {
  return std::nullopt;
}
