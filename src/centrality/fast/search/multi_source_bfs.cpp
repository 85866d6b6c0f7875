#include "centrality/fast/search/multi_source_bfs.h"

#include <array>
#include <bit>
#include <utility>

#include "centrality/fast/search/half_level.h"
#include "platform/invariant.h"

// The lanes that reached a vertex of the frontier since it was last counted
// are those that reach its long cast now.
void MultiSourceBfs::count_long_casts(std::vector<LongCast>& casts, const BitSet& in_frontier,
                                      const std::vector<Lanes>& seen) {
  for (LongCast& cast : casts) {
    if (!in_frontier.contains(cast.vertex)) continue;
    level_counter_.add_weighted(seen[cast.vertex] & ~cast.counted, cast.cast);
    cast.counted = seen[cast.vertex];
  }
}

namespace {

// The vertices 0 .. count - 1 whose cast is long, with it.
template <class LongCast, class CastOf>
std::vector<LongCast> long_casts(uint32_t count, CastOf cast_of) {
  std::vector<LongCast> casts;
  for (uint32_t v = 0; v < count; ++v) {
    const uint32_t cast = cast_of(v);
    if (cast >= LaneCounter::kWeightedFrom) casts.push_back({v, cast, {}});
  }
  return casts;
}

}  // namespace

std::vector<MultiSourceBfs::LongCast> MultiSourceBfs::long_pendant_casts(const LinkingGraph& g) {
  return long_casts<LongCast>(g.num_actors(), [&](uint32_t actor) { return g.pendant_cast(actor); });
}

std::vector<MultiSourceBfs::LongCast> MultiSourceBfs::long_one_film_casts(const LinkingGraph& g) {
  return long_casts<LongCast>(g.num_films(), [&](uint32_t film) { return g.one_film_cast(film); });
}

// Every array and set is sized here: the state takes all its memory before
// the workers start, never in the middle of a run.
MultiSourceBfs::MultiSourceBfs(const LinkingGraph& g)
    : g_(g),
      actor_seen_(g.num_actors()),
      actor_in_frontier_(g.num_actors()),
      actor_done_(g.num_actors()),
      actor_reached_(g.num_actors()),
      film_seen_(g.num_films()),
      film_in_frontier_(g.num_films()),
      film_done_(g.num_films()),
      film_reached_(g.num_films()),
      long_pendant_casts_(long_pendant_casts(g)),
      long_one_film_casts_(long_one_film_casts(g)) {}

uint64_t MultiSourceBfs::footprint(const LinkingGraph& g) {
  const uint64_t words = uint64_t{g.num_actors()} + g.num_films();
  const uint64_t bits = 3 * words;
  const uint64_t long_casts = long_pendant_casts(g).size() + long_one_film_casts(g).size();  // few
  return words * sizeof(Lanes) + bits / 8 + long_casts * sizeof(LongCast) + sizeof(MultiSourceBfs);
}

// A source of a single film has no word: its lane starts from its film, which
// the first level then reaches as if through it. Level 0 is counted by the
// ranking: advance's count starts afresh from what was counted ahead for level 1.
Lanes MultiSourceBfs::start(std::span<const uint32_t> sources) {
  Lanes live;
  for (size_t lane = 0; lane < sources.size(); ++lane) {
    const uint32_t source = sources[lane];
    const Lanes bit = Lanes::single(static_cast<int>(lane));
    live |= bit;
    if (source < g_.num_actors()) {
      mark_reached(source, bit);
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

// One level: frontier actors -> their films not yet reached by those lanes ->
// the casts' actors not yet reached by those lanes. False when nobody is new.
bool MultiSourceBfs::advance(const Lanes& live) {
  level_counter_ = next_level_counter_;
  next_level_counter_.reset();
  one_film_cast_reached_ = std::exchange(pendant_cast_next_, false);
  reach_films(live);
  for (const auto& [film, lane] : one_film_starts_) mark_film_reached(film, lane & live & ~film_seen_[film]);
  one_film_starts_.clear();
  count_long_casts(long_one_film_casts_, film_in_frontier_, film_seen_);
  reach_actors(live);
  reach_from_outside_films();
  return !actor_in_frontier_.empty() || one_film_cast_reached_;
}

// Level 1 of the sources whose film is outside the linking graph: its cast.
void MultiSourceBfs::reach_from_outside_films() {
  for (const auto& [film, lane] : outside_starts_) {
    level_counter_.add(lane, film.one_film_cast);
    one_film_cast_reached_ = true;
    if (film.linking_actor != LinkingGraph::kNone)
      mark_reached(film.linking_actor, lane & ~actor_seen_[film.linking_actor]);
  }
  outside_starts_.clear();
}

// Called again for an actor with the other lanes that reach it this level.
[[gnu::always_inline]] inline void MultiSourceBfs::mark_reached(uint32_t actor, const Lanes& fresh) {
  if (!fresh.any()) return;
  actor_reached_.insert(actor);
  actor_seen_[actor] |= fresh;
  actor_in_frontier_.insert(actor);
  level_counter_.add(fresh);
  // Its pendant cast is reached next level, through it alone, and never leads
  // further: counted ahead, it needs no words of its own.
  const uint32_t pendant = g_.pendant_cast(actor);
  next_level_counter_.add_unless_long(fresh, pendant);  // a long one is counted next level (count_long_casts)
  pendant_cast_next_ |= pendant > 0;
}

[[gnu::always_inline]] inline void MultiSourceBfs::mark_film_reached(uint32_t film, const Lanes& fresh) {
  if (!fresh.any()) return;
  film_reached_.insert(film);
  film_seen_[film] |= fresh;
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
// reached, from the words of its cast in the frontier, or push the frontier's
// words. The films outside the linking graph are passed on the way: the
// frontier actors' pendant casts are one level deeper than they.
void MultiSourceBfs::reach_films(const Lanes& live) {
  uint64_t film_entries = 0;
  actor_in_frontier_.for_each([&](uint32_t actor) { film_entries += g_.films_of(actor).size(); });
  count_long_casts(long_pendant_casts_, actor_in_frontier_, actor_seen_);
  frontier_cast_entries_ = 0;
  by_direction(
      film_entries, [&] { pull_to_films(live); }, [&] { push_to_films(live); });
  actor_in_frontier_.clear();
}

SEARCH_LOOP void MultiSourceBfs::pull_to_films(const Lanes& live) {
  half_level::pull(
      g_.num_films(), film_seen_, film_done_, actor_seen_, actor_in_frontier_, live,
      [&](uint32_t film) LANES_INLINE_LAMBDA { return g_.actors_of(film); },
      [&](uint32_t film, const Lanes& fresh) LANES_INLINE_LAMBDA { mark_film_reached(film, fresh); }, scanned_);
}

SEARCH_LOOP void MultiSourceBfs::push_to_films(const Lanes& live) {
  half_level::push(
      actor_in_frontier_, actor_seen_, film_seen_, live,
      [&](uint32_t actor) LANES_INLINE_LAMBDA { return g_.films_of(actor); },
      [&](uint32_t film, const Lanes& fresh) LANES_INLINE_LAMBDA { mark_film_reached(film, fresh); }, scanned_);
}

// Pushing reads and writes every cast entry of the frontier films in the large
// actor array at random; pulling reads, for every actor some live lane has not
// reached, the small film array.
void MultiSourceBfs::reach_actors(const Lanes& live) {
  by_direction(
      frontier_cast_entries_, [&] { pull_to_actors(live); }, [&] { push_to_actors(live); });
  film_in_frontier_.clear();
}

SEARCH_LOOP void MultiSourceBfs::pull_to_actors(const Lanes& live) {
  half_level::pull(
      g_.num_actors(), actor_seen_, actor_done_, film_seen_, film_in_frontier_, live,
      [&](uint32_t actor) LANES_INLINE_LAMBDA { return g_.films_of(actor); },
      [&](uint32_t actor, const Lanes& fresh) LANES_INLINE_LAMBDA { mark_reached(actor, fresh); }, scanned_);
}

SEARCH_LOOP void MultiSourceBfs::push_to_actors(const Lanes& live) {
  half_level::push(
      film_in_frontier_, film_seen_, actor_seen_, live,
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

// Lanes that are done stop spreading, so a batch costs less as it empties. A
// frontier actor whose lanes are all done leaves the frontier; one that keeps
// some live lane of an earlier level pushes it again, to no effect. Called
// only at a level that dropped some lane: on IMDb's movie graph, whose
// searches mostly run to their end, the run then took 0.97 times the CPU
// time (2 pairs of runs, 15 cores); on M and L, whose searches are mostly cut
// short, 1.01 and 1.00 (5 and 3 pairs).
void MultiSourceBfs::drop_lanes(const Lanes& live) {
  actor_in_frontier_.for_each([&](uint32_t actor) {
    if (!(actor_seen_[actor] & live).any()) actor_in_frontier_.erase(actor);
  });
}

void MultiSourceBfs::finish() {
  actor_in_frontier_.clear();
  actor_reached_.drain([&](uint32_t actor) { actor_seen_[actor] = Lanes{}; });
  film_reached_.drain([&](uint32_t film) { film_seen_[film] = Lanes{}; });
  actor_done_.clear();
  film_done_.clear();
  for (LongCast& cast : long_pendant_casts_) cast.counted = Lanes{};
  for (LongCast& cast : long_one_film_casts_) cast.counted = Lanes{};
  next_level_counter_.reset();
  pendant_cast_next_ = false;
  one_film_sources_ = Lanes{};
  one_film_starts_.clear();
  outside_starts_.clear();
  recounted_at_level_2_.fill(0);
}
