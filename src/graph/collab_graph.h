// A compact, read-only copy of the store for the searches: actors and films in
// dense positions, and for each actor its films and for each film its actors
// as flat arrays of positions, in relation-file order with repeats kept.
// Films that add no path (see graph/contained_casts.h) are left out: without
// them every search, from any source, meets the same actors in the same order.
// Memory grows with actors and relations, never with identifiers. Positions
// follow a breadth-first walk of the graph, so actors who share films sit
// close together and a search touches few cache lines.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class CollabGraph {
 public:
  // Built from the loaded store, which must outlive the graph (names are shared).
  // Its films are those of the store less the ones that add no path.
  static CollabGraph from_store();

  uint32_t num_actors() const { return static_cast<uint32_t>(actor_ids_.size()); }
  uint32_t num_films() const { return static_cast<uint32_t>(cast_begin_.size() - 1); }
  uint64_t num_relations() const { return casts_.size(); }

  std::span<const uint32_t> films_of(uint32_t actor) const {
    return {films_.data() + film_begin_[actor], films_.data() + film_begin_[actor + 1]};
  }
  std::span<const uint32_t> actors_of(uint32_t film) const {
    return {casts_.data() + cast_begin_[film], casts_.data() + cast_begin_[film + 1]};
  }

  // Actors 0 .. num_linking_actors() - 1 have two films or more; the others
  // one film (each film counts them) or none.
  uint32_t num_linking_actors() const { return linking_actors_; }
  uint32_t one_film_cast(uint32_t film) const { return one_film_cast_[film]; }

  int32_t actor_id(uint32_t actor) const { return actor_ids_[actor]; }
  // The position of the actor with identifier id, by a walk over all of them:
  // for the few actors a user asks about.
  std::optional<uint32_t> position_of(int32_t id) const {
    const auto found = std::find(actor_ids_.begin(), actor_ids_.end(), id);
    if (found == actor_ids_.end()) return std::nullopt;
    return static_cast<uint32_t>(found - actor_ids_.begin());
  }
  const std::string_view& actor_name(uint32_t actor) const { return *actor_names_[actor]; }  // the store's view

 private:
  CollabGraph() = default;
  static CollabGraph in_identifier_order();
  // Drops the films marked from every list; the others keep their order.
  void leave_out(const std::vector<uint8_t>& left_out);
  CollabGraph permuted(const std::vector<uint32_t>& actor_order, const std::vector<uint32_t>& film_order) const;

  std::vector<int32_t> actor_ids_;
  std::vector<const std::string_view*> actor_names_;  // the store's, 8 bytes an actor
  std::vector<uint64_t> film_begin_{0};
  std::vector<uint32_t> films_;
  std::vector<uint64_t> cast_begin_{0};
  std::vector<uint32_t> casts_;
  uint32_t linking_actors_ = 0;
  std::vector<uint32_t> one_film_cast_;
};
