#include "centrality/multi_source_bfs.h"

#include <bit>

namespace {

// One half of a level, from one side of the bipartite graph to the other, in
// either direction; `mark` settles a vertex of the far side with the lanes that
// newly reach it. Inlined into each clone of the loops that use them, and
// lane words go by reference, so no call crosses between clones.

// Pull: every far vertex some live lane has not reached ORs the words of its
// neighbours on the near side. Most neighbours are not in the frontier: their
// bit, in a set small enough for the cache, spares reading their word. A far
// vertex every live lane has reached stays so (lanes only leave), so it goes
// into far_done, and the deep levels skip such vertices 64 at a time.
template <class Neighbours, class Mark>
[[gnu::always_inline]] inline void pull(const std::vector<Lanes>& far_seen, BitSet& far_done,
                                        const std::vector<Lanes>& near_lanes, const BitSet& near_in_frontier,
                                        const Lanes& live, Neighbours neighbours, Mark mark, uint64_t& scanned) {
  for (size_t block = 0; block < far_done.word_count(); ++block) {
    const uint64_t last_bits = far_seen.size() - 64 * block >= 64 ? ~uint64_t{0} : (uint64_t{1} << (far_seen.size() & 63)) - 1;
    for (uint64_t open = ~far_done.word(block) & last_bits; open != 0; open &= open - 1) {
      const uint32_t v = static_cast<uint32_t>(64 * block + std::countr_zero(open));
      const Lanes unseen = live & ~far_seen[v];
      if (!unseen.any()) {
        far_done.insert(v);
        continue;
      }
      const auto adjacent = neighbours(v);
      scanned += adjacent.size();
      Lanes reached;
      for (uint32_t u : adjacent)
        if (near_in_frontier.contains(u)) reached |= near_lanes[u];
      mark(v, reached & unseen);
    }
  }
}

// Push: every near frontier vertex ORs its word into its far neighbours, which
// are then settled once each.
template <class Neighbours, class Mark>
[[gnu::always_inline]] inline void push(const std::vector<uint32_t>& near_frontier, const std::vector<Lanes>& near_lanes,
                                        std::vector<Lanes>& far_lanes, const std::vector<Lanes>& far_seen,
                                        std::vector<uint32_t>& touched, Neighbours neighbours, Mark mark,
                                        uint64_t& scanned) {
  touched.clear();
  for (uint32_t v : near_frontier) {
    const Lanes lanes = near_lanes[v];
    const auto adjacent = neighbours(v);
    scanned += adjacent.size();
    for (uint32_t u : adjacent) {
      if (!far_lanes[u].any()) touched.push_back(u);
      far_lanes[u] |= lanes;
    }
  }
  for (uint32_t u : touched) {
    const Lanes reached = far_lanes[u];
    far_lanes[u] = Lanes{};
    mark(u, reached & ~far_seen[u]);
  }
}

}  // namespace

MultiSourceBfs::MultiSourceBfs(const CollabGraph& g)
    : g_(g),
      actor_seen_(g.num_actors()),
      actor_frontier_(g.num_actors()),
      actor_in_frontier_(g.num_actors()),
      actor_done_(g.num_actors()),
      film_seen_(g.num_films()),
      film_frontier_(g.num_films()),
      film_in_frontier_(g.num_films()),
      film_done_(g.num_films()) {}

Lanes MultiSourceBfs::start(std::span<const uint32_t> sources) {
  Lanes live;
  for (size_t lane = 0; lane < sources.size(); ++lane) {
    const uint32_t source = sources[lane];
    const Lanes bit = Lanes::single(static_cast<int>(lane));
    actor_seen_[source] = bit;
    actor_frontier_[source] = bit;
    actor_in_frontier_.insert(source);
    frontier_actors_.push_back(source);
    seen_actors_.push_back(source);
    live |= bit;
  }
  return live;
}

// One level: frontier actors -> their films not yet pushed by those lanes ->
// the casts' actors not yet reached by those lanes. False when nobody is new.
bool MultiSourceBfs::advance(const Lanes& live) {
  reach_films(live);
  reach_actors(live);
  return !frontier_actors_.empty();
}

[[gnu::always_inline]] inline void MultiSourceBfs::mark_reached(uint32_t actor, const Lanes& fresh) {
  if (!fresh.any()) return;
  if (!actor_seen_[actor].any()) seen_actors_.push_back(actor);
  actor_seen_[actor] |= fresh;
  actor_frontier_[actor] = fresh;
  actor_in_frontier_.insert(actor);
  frontier_actors_.push_back(actor);
  level_counter_.add(fresh);
}

[[gnu::always_inline]] inline void MultiSourceBfs::mark_film_reached(uint32_t film, const Lanes& fresh) {
  if (!fresh.any()) return;
  if (!film_seen_[film].any()) seen_films_.push_back(film);
  film_seen_[film] |= fresh;
  film_frontier_[film] = fresh;
  film_in_frontier_.insert(film);
  frontier_films_.push_back(film);
  frontier_cast_entries_ += g_.actors_of(film).size();
}

// The same choice on the way to the films: pull, for every film some live
// lane has not reached, from the frontier words of its cast, once the push
// would write a good part of the relations.
void MultiSourceBfs::reach_films(const Lanes& live) {
  uint64_t film_entries = 0;
  for (uint32_t actor : frontier_actors_) film_entries += g_.films_of(actor).size();
  frontier_films_.clear();
  frontier_cast_entries_ = 0;
  if (film_entries * kPullRatio > g_.num_relations()) {
    pull_to_films(live);
  } else {
    push_to_films();
  }
  clear_frontier(frontier_actors_, actor_frontier_, actor_in_frontier_);
}

SEARCH_LOOP void MultiSourceBfs::pull_to_films(const Lanes& live) {
  pull(film_seen_, film_done_, actor_frontier_, actor_in_frontier_, live, [&](uint32_t film) LANES_INLINE_LAMBDA { return g_.actors_of(film); },
       [&](uint32_t film, const Lanes& fresh) LANES_INLINE_LAMBDA { mark_film_reached(film, fresh); }, scanned_);
}

SEARCH_LOOP void MultiSourceBfs::push_to_films() {
  push(frontier_actors_, actor_frontier_, film_frontier_, film_seen_, touched_films_,
       [&](uint32_t actor) LANES_INLINE_LAMBDA { return g_.films_of(actor); },
       [&](uint32_t film, const Lanes& fresh) LANES_INLINE_LAMBDA { mark_film_reached(film, fresh); }, scanned_);
}

// Pushing writes every cast entry of the frontier films into the large actor
// array at random; pulling reads, for every actor some live lane has not
// reached, the small film array. Pull once the push would touch a good part of
// the relations.
void MultiSourceBfs::reach_actors(const Lanes& live) {
  frontier_actors_.clear();
  level_counter_.reset();
  if (frontier_cast_entries_ * kPullRatio > g_.num_relations()) {
    pull_to_actors(live);
  } else {
    push_to_actors();
  }
  clear_frontier(frontier_films_, film_frontier_, film_in_frontier_);
}

SEARCH_LOOP void MultiSourceBfs::pull_to_actors(const Lanes& live) {
  pull(actor_seen_, actor_done_, film_frontier_, film_in_frontier_, live, [&](uint32_t actor) LANES_INLINE_LAMBDA { return g_.films_of(actor); },
       [&](uint32_t actor, const Lanes& fresh) LANES_INLINE_LAMBDA { mark_reached(actor, fresh); }, scanned_);
}

SEARCH_LOOP void MultiSourceBfs::push_to_actors() {
  push(frontier_films_, film_frontier_, actor_frontier_, actor_seen_, touched_actors_,
       [&](uint32_t film) LANES_INLINE_LAMBDA { return g_.actors_of(film); },
       [&](uint32_t actor, const Lanes& fresh) LANES_INLINE_LAMBDA { mark_reached(actor, fresh); }, scanned_);
}

const MultiSourceBfs::LevelSizes& MultiSourceBfs::sizes_of_level() {
  for (int lane = 0; lane < Lanes::kCount; ++lane) sizes_[lane] = level_counter_.count(lane);
  return sizes_;
}

// Lanes that are done stop spreading, so a batch costs less as it empties.
void MultiSourceBfs::drop_lanes(const Lanes& live) {
  size_t kept = 0;
  for (uint32_t actor : frontier_actors_) {
    actor_frontier_[actor] &= live;
    if (actor_frontier_[actor].any()) {
      frontier_actors_[kept++] = actor;
    } else {
      actor_in_frontier_.erase(actor);
    }
  }
  frontier_actors_.resize(kept);
}

void MultiSourceBfs::clear_frontier(const std::vector<uint32_t>& frontier, std::vector<Lanes>& lanes, BitSet& in_frontier) {
  for (uint32_t v : frontier) {
    lanes[v] = Lanes{};
    in_frontier.erase(v);
  }
}

void MultiSourceBfs::finish() {
  clear_frontier(frontier_actors_, actor_frontier_, actor_in_frontier_);
  for (uint32_t actor : seen_actors_) actor_seen_[actor] = Lanes{};
  for (uint32_t film : seen_films_) film_seen_[film] = Lanes{};
  actor_done_.clear();
  film_done_.clear();
  frontier_actors_.clear();
  seen_actors_.clear();
  seen_films_.clear();
}
