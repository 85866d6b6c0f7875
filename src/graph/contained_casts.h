// Films that add no path: a film each of whose actors plays, earlier in their
// own list of films, in another film that has the film's whole cast. A search
// expands an actor's films in list order, so by the time it comes to such a
// film that earlier one is expanded and every actor of the film is already
// reached: the film never adds an actor to any search, from any source, and
// leaving it out changes no distance, nor even the order in which a search
// meets the actors (which the bounds checked at every entry of the one-by-one
// search depend on). A cast inside another that comes later in some actor's
// list may add that actor's co-stars first, in its own order: it is kept.
// Every actor keeps the first film of its list, so nobody loses all films.
//
// Found fast: each cast sorted once without repeats; the films that may hold
// a film's cast are those of its rarest actor (the one of fewest films) with
// a cast at least as large, tested by binary search in their sorted casts;
// only then are its actors' lists read up to the film. Only the first few
// dozen films of each list are read: a film found no further is kept.
#pragma once

#include <cstdint>
#include <vector>

#include "graph/collab_graph.h"

// Per film of g, 1 when it adds no path (a film without actors adds none).
std::vector<uint8_t> films_adding_no_path(const CollabGraph& g);

// What leaving the films out rests on, checked plainly over whole lists: each
// actor of each film left out plays, earlier in its list, in a film with the
// film's whole cast.
bool left_out_films_held_earlier(const CollabGraph& g, const std::vector<uint8_t>& left_out);
