// Linked instead of igraph_peer.cpp when igraph was not found at configure time.
#include "igraph_peer.h"

bool run_igraph_peer(const CollabGraph&, const std::vector<Measure>&, const OnPeerScores&) { return false; }
