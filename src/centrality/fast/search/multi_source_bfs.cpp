#include "centrality/fast/search/multi_source_bfs.h"

#include <array>
#include <bit>

#include "centrality/fast/search/half_level.h"
#include "platform/invariant.h"

// A frontier word counts each lane's first arrival at the vertex, so the
// lanes of a vertex in the frontier now are those that reach its cast now.
template <class CastOf>
void MultiSourceBfs::count_long_casts(const std::vector<uint32_t>& vertices, const BitSet& in_frontier,
                                      const std::vector<Lanes>& frontier, CastOf cast_of) {
  for (uint32_t v : vertices) {
    if (in_frontier.contains(v)) level_counter_.add_weighted(frontier[v], cast_of(v));
  }
}

MultiSourceBfs::MultiSourceBfs(const LinkingGraph& g)
    : g_(g),
      actor_seen_(g.num_actors()),
      actor_frontier_(g.num_actors()),
      actor_in_frontier_(g.num_actors()),
      actor_done_(g.num_actors()),
      actor_touched_(g.num_actors()),
      actor_reached_(g.num_actors()),
      film_seen_(g.num_films()),
      film_frontier_(g.num_films()),
      film_in_frontier_(g.num_films()),
      film_done_(g.num_films()),
      film_touched_(g.num_films()),
      film_reached_(g.num_films()) {
  // Every array and set is sized here: the state takes all its memory before
  // the workers start, never in the middle of a run.
  for (uint32_t actor = 0; actor < g.num_actors(); ++actor) {
    if (g.pendant_cast(actor) >= LaneCounter::kWeightedFrom) long_pendant_casts_.push_back(actor);
  }
  for (uint32_t film = 0; film < g.num_films(); ++film) {
    if (g.one_film_cast(film) >= LaneCounter::kWeightedFrom) long_one_film_casts_.push_back(film);
  }
}

uint64_t MultiSourceBfs::footprint(const LinkingGraph& g) {
  const uint64_t words = uint64_t{g.num_actors()} + g.num_films();
  const uint64_t bits = 4 * words;
  return words * 2 * sizeof(Lanes) + bits / 8 + sizeof(MultiSourceBfs);
}

// A source of a single film has no word: its lane starts from its film, which
// the first level then reaches as if through it.
Lanes MultiSourceBfs::start(std::span<const uint32_t> sources) {
  Lanes live;
  for (size_t lane = 0; lane < sources.size(); ++lane) {
    const uint32_t source = sources[lane];
    const Lanes bit = Lanes::single(static_cast<int>(lane));
    live |= bit;
    if (source < g_.num_actors()) {
      actor_seen_[source] = bit;
      actor_frontier_[source] = bit;
      actor_in_frontier_.insert(source);
      actor_reached_.insert(source);
      continue;
    }
    const LinkingGraph::OneFilmStart film = g_.one_film_start(source);
    if (film.film != LinkingGraph::kNone) {
      one_film_starts_.push_back({film.film, bit});
    } else if (film.one_film_cast > 0) {
      outside_starts_.push_back({film, bit});
      if (film.linking_actor != LinkingGraph::kNone) recounted_at_level_2_[lane] = film.one_film_cast;
    } else {
      continue;  // no film
    }
    one_film_sources_ |= bit;
  }
  return live;
}

// One level: frontier actors -> their films not yet pushed by those lanes ->
// the casts' actors not yet reached by those lanes. False when nobody is new.
bool MultiSourceBfs::advance(const Lanes& live) {
  level_counter_.reset();
  one_film_cast_reached_ = false;
  reach_films(live);
  for (const auto& [film, lane] : one_film_starts_) mark_film_reached(film, lane & live & ~film_seen_[film]);
  one_film_starts_.clear();
  count_long_casts(long_one_film_casts_, film_in_frontier_, film_frontier_,
                   [&](uint32_t film) { return g_.one_film_cast(film); });
  reach_actors(live);
  reach_from_outside_films();
  return !actor_in_frontier_.empty() || one_film_cast_reached_;
}

// Level 1 of the sources whose film is outside the linking graph: its cast.
void MultiSourceBfs::reach_from_outside_films() {
  for (const auto& [film, lane] : outside_starts_) {
    level_counter_.add(lane, film.one_film_cast);
    one_film_cast_reached_ = true;
    if (film.linking_actor != LinkingGraph::kNone) mark_start_reached(film.linking_actor, lane);
  }
  outside_starts_.clear();
}

// As mark_reached, for an actor the level may have reached already for other lanes.
void MultiSourceBfs::mark_start_reached(uint32_t actor, const Lanes& lanes) {
  if (!actor_in_frontier_.contains(actor)) {
    mark_reached(actor, lanes);
    return;
  }
  actor_seen_[actor] |= lanes;
  actor_frontier_[actor] |= lanes;
  level_counter_.add(lanes);
}

[[gnu::always_inline]] inline void MultiSourceBfs::mark_reached(uint32_t actor, const Lanes& fresh) {
  if (!fresh.any()) return;
  actor_reached_.insert(actor);
  actor_seen_[actor] |= fresh;
  actor_frontier_[actor] = fresh;
  actor_in_frontier_.insert(actor);
  level_counter_.add(fresh);
}

[[gnu::always_inline]] inline void MultiSourceBfs::mark_film_reached(uint32_t film, const Lanes& fresh) {
  if (!fresh.any()) return;
  film_reached_.insert(film);
  film_seen_[film] |= fresh;
  film_frontier_[film] |= fresh;  // a film the first level reached already may gain starting lanes
  if (!film_in_frontier_.contains(film)) {
    film_in_frontier_.insert(film);
    frontier_cast_entries_ += g_.actors_of(film).size();
  }
  // Its cast of a single film is reached now, through it alone, and never
  // leads further: counted here, it needs no words of its own.
  const uint32_t one_film_cast = g_.one_film_cast(film);
  level_counter_.add_unless_long(fresh, one_film_cast);  // a long one is counted after the loop (count_long_casts)
  one_film_cast_reached_ |= one_film_cast > 0;
}

// On the way to the films: pull, for every film some live lane has not
// reached, from the frontier words of its cast, or push the frontier's words.
// The films outside the linking graph are passed on the way: the frontier
// actors' pendant casts are one level deeper than they.
void MultiSourceBfs::reach_films(const Lanes& live) {
  uint64_t film_entries = 0;
  actor_in_frontier_.for_each([&](uint32_t actor) {
    film_entries += g_.films_of(actor).size();
    const uint32_t pendant = g_.pendant_cast(actor);
    level_counter_.add_unless_long(actor_frontier_[actor], pendant);
    one_film_cast_reached_ |= pendant > 0;
  });
  count_long_casts(long_pendant_casts_, actor_in_frontier_, actor_frontier_,
                   [&](uint32_t actor) { return g_.pendant_cast(actor); });
  frontier_cast_entries_ = 0;
  by_direction(
      film_entries, [&] { pull_to_films(live); }, [&] { push_to_films(); });
  clear_frontier(actor_frontier_, actor_in_frontier_);
}

SEARCH_LOOP void MultiSourceBfs::pull_to_films(const Lanes& live) {
  half_level::pull(
      g_.num_films(), film_seen_, film_done_, actor_frontier_, actor_in_frontier_, live,
      [&](uint32_t film) LANES_INLINE_LAMBDA { return g_.actors_of(film); },
      [&](uint32_t film, const Lanes& fresh) LANES_INLINE_LAMBDA { mark_film_reached(film, fresh); }, scanned_);
}

SEARCH_LOOP void MultiSourceBfs::push_to_films() {
  half_level::push(
      actor_in_frontier_, actor_frontier_, film_frontier_, film_seen_, film_touched_,
      [&](uint32_t actor) LANES_INLINE_LAMBDA { return g_.films_of(actor); },
      [&](uint32_t film, const Lanes& fresh) LANES_INLINE_LAMBDA { mark_film_reached(film, fresh); }, scanned_);
}

// Pushing writes every cast entry of the frontier films into the large actor
// array at random; pulling reads, for every actor some live lane has not
// reached, the small film array.
void MultiSourceBfs::reach_actors(const Lanes& live) {
  by_direction(
      frontier_cast_entries_, [&] { pull_to_actors(live); }, [&] { push_to_actors(); });
  clear_frontier(film_frontier_, film_in_frontier_);
}

SEARCH_LOOP void MultiSourceBfs::pull_to_actors(const Lanes& live) {
  half_level::pull(
      g_.num_actors(), actor_seen_, actor_done_, film_frontier_, film_in_frontier_, live,
      [&](uint32_t actor) LANES_INLINE_LAMBDA { return g_.films_of(actor); },
      [&](uint32_t actor, const Lanes& fresh) LANES_INLINE_LAMBDA { mark_reached(actor, fresh); }, scanned_);
}

SEARCH_LOOP void MultiSourceBfs::push_to_actors() {
  half_level::push(
      film_in_frontier_, film_frontier_, actor_frontier_, actor_seen_, actor_touched_,
      [&](uint32_t film) LANES_INLINE_LAMBDA { return g_.actors_of(film); },
      [&](uint32_t actor, const Lanes& fresh) LANES_INLINE_LAMBDA { mark_reached(actor, fresh); }, scanned_);
}

// A source of a single film was counted again with the rest of its film's
// cast, one level late, and a film outside the linking graph may be counted
// twice (see OutsideStart). Lanes no longer live count nothing.
const MultiSourceBfs::LevelSizes& MultiSourceBfs::sizes_of_level(uint32_t d, const Lanes& live) {
  for (int lane = 0; lane < Lanes::kCount; ++lane) {
    if (!live.has(lane)) {
      sizes_[lane] = 0;
      continue;
    }
    const uint64_t counted_again = (d == 1 && one_film_sources_.has(lane)) + (d == 2 ? recounted_at_level_2_[lane] : 0);
    CHECK_INVARIANT(level_counter_.count(lane) >= counted_again,
                    "a level counts again the source of a single film and its film's cast outside the linking graph");
    sizes_[lane] = level_counter_.count(lane) - counted_again;
  }
  return sizes_;
}

// Lanes that are done stop spreading, so a batch costs less as it empties.
void MultiSourceBfs::drop_lanes(const Lanes& live) {
  actor_in_frontier_.for_each([&](uint32_t actor) {
    actor_frontier_[actor] &= live;
    if (!actor_frontier_[actor].any()) actor_in_frontier_.erase(actor);
  });
}

void MultiSourceBfs::clear_frontier(std::vector<Lanes>& lanes, BitSet& in_frontier) {
  in_frontier.drain([&](uint32_t v) { lanes[v] = Lanes{}; });
}

void MultiSourceBfs::finish() {
  clear_frontier(actor_frontier_, actor_in_frontier_);
  actor_reached_.drain([&](uint32_t actor) { actor_seen_[actor] = Lanes{}; });
  film_reached_.drain([&](uint32_t film) { film_seen_[film] = Lanes{}; });
  actor_done_.clear();
  film_done_.clear();
  one_film_sources_ = Lanes{};
  one_film_starts_.clear();
  outside_starts_.clear();
  recounted_at_level_2_.fill(0);
}
