// Classes of film-set twins, which share one search.
#pragma once

#include <cstdint>
#include <vector>

#include "graph/collab_graph.h"

// For every actor, a class number shared exactly by the actors with the same
// set of films. Two such actors are at the same distance from every other
// actor, and one apart from each other (or both alone), so their searches have
// the same level sizes and components: one search serves the whole class.
std::vector<uint32_t> film_set_twins(const CollabGraph& g);

// How many classes such a numbering (0, 1, ... with none skipped) has.
size_t twin_class_count(const std::vector<uint32_t>& twin_class);
