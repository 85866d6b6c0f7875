// The part of the compact graph the multi-source search walks: the actors of
// two films or more (the linking actors, at their positions in the compact
// graph) and the films that join two of them or more, each list without
// repeats. The rest is only counted, never walked:
// - an actor of a single film is reached with its film (its film counts it);
// - a film with one linking actor is reached right after that actor and leads
//   nowhere else, so its one-film cast is counted with the actor, one level
//   deeper (the actor's pendant cast);
// - a film with no linking actor is reached only from its own cast.
// In the benchmark's IMDb-shaped movie graph most actors have one film and
// half of the films at most one linking actor: the search walks 30% of the
// relations.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graph/collab_graph.h"

class LinkingGraph {
 public:
  explicit LinkingGraph(const CollabGraph& g);

  uint32_t num_actors() const { return static_cast<uint32_t>(pendant_cast_.size()); }
  uint32_t num_films() const { return static_cast<uint32_t>(one_film_cast_.size()); }
  uint64_t num_relations() const { return casts_.size(); }

  std::span<const uint32_t> films_of(uint32_t actor) const {
    return {films_.data() + film_begin_[actor], films_.data() + film_begin_[actor + 1]};
  }
  std::span<const uint32_t> actors_of(uint32_t film) const {
    return {casts_.data() + cast_begin_[film], casts_.data() + cast_begin_[film + 1]};
  }
  // The actors of a single film in this film, reached when it is.
  uint32_t one_film_cast(uint32_t film) const { return one_film_cast_[film]; }
  // The one-film casts of the films where this actor is the only linking one.
  uint32_t pendant_cast(uint32_t actor) const { return pendant_cast_[actor]; }

  // Where the search from an actor of a single film (of the compact graph)
  // goes at distance 1: its film's cast. That film is either one of this
  // graph, or a film of fewer than two linking actors, whose one linking
  // actor, if any, leads on.
  static constexpr uint32_t kNone = UINT32_MAX;
  struct OneFilmStart {
    uint32_t film = kNone;  // the film in this graph, or kNone
    uint32_t linking_actor = kNone;  // when film is kNone: its linking actor, or kNone
    uint32_t one_film_cast = 0;  // when film is kNone: its actors of a single film, the source included
  };
  OneFilmStart one_film_start(uint32_t actor) const;

 private:
  const CollabGraph& g_;
  std::vector<uint64_t> film_begin_{0};
  std::vector<uint32_t> films_;
  std::vector<uint64_t> cast_begin_{0};
  std::vector<uint32_t> casts_;
  std::vector<uint32_t> one_film_cast_;
  std::vector<uint32_t> pendant_cast_;
  // Per film of the compact graph: its place in this graph, or, with
  // kOutside set, its one linking actor (kNone without one).
  static constexpr uint32_t kOutside = uint32_t{1} << 31;
  std::vector<uint32_t> place_of_film_;
};
