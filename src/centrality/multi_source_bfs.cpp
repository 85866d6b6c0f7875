#include "centrality/multi_source_bfs.h"

MultiSourceBfs::MultiSourceBfs(const CollabGraph& g)
    : g_(g),
      actor_seen_(g.num_actors()),
      actor_frontier_(g.num_actors()),
      film_seen_(g.num_films()),
      film_frontier_(g.num_films()) {}

Lanes MultiSourceBfs::start(std::span<const uint32_t> sources) {
  Lanes live;
  for (size_t lane = 0; lane < sources.size(); ++lane) {
    const uint32_t source = sources[lane];
    const Lanes bit = Lanes::single(static_cast<int>(lane));
    actor_seen_[source] = bit;
    actor_frontier_[source] = bit;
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
  expand_films(live);
  return !frontier_actors_.empty();
}

[[gnu::always_inline]] inline void MultiSourceBfs::mark_reached(uint32_t actor, const Lanes& fresh) {
  if (!fresh.any()) return;
  if (!actor_seen_[actor].any()) seen_actors_.push_back(actor);
  actor_seen_[actor] |= fresh;
  actor_frontier_[actor] = fresh;
  frontier_actors_.push_back(actor);
  level_counter_.add(fresh);
}

[[gnu::always_inline]] inline void MultiSourceBfs::mark_film_reached(uint32_t film, const Lanes& fresh) {
  if (!fresh.any()) return;
  if (!film_seen_[film].any()) seen_films_.push_back(film);
  film_seen_[film] |= fresh;
  film_frontier_[film] = fresh;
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
  for (uint32_t actor : frontier_actors_) actor_frontier_[actor] = Lanes{};
}

SEARCH_LOOP void MultiSourceBfs::pull_to_films(const Lanes& live) {
  for (uint32_t film = 0; film < g_.num_films(); ++film) {
    const Lanes unseen = live & ~film_seen_[film];
    if (!unseen.any()) continue;
    const auto cast = g_.actors_of(film);
    scanned_ += cast.size();
    Lanes reached;
    for (uint32_t actor : cast) reached |= actor_frontier_[actor];
    mark_film_reached(film, reached & unseen);
  }
}

SEARCH_LOOP void MultiSourceBfs::push_to_films() {
  touched_films_.clear();
  for (uint32_t actor : frontier_actors_) {
    const Lanes lanes = actor_frontier_[actor];
    const auto films = g_.films_of(actor);
    scanned_ += films.size();
    for (uint32_t film : films) {
      if (!film_frontier_[film].any()) touched_films_.push_back(film);
      film_frontier_[film] |= lanes;
    }
  }
  for (uint32_t film : touched_films_) {
    const Lanes reached = film_frontier_[film];
    film_frontier_[film] = Lanes{};
    mark_film_reached(film, reached & ~film_seen_[film]);
  }
}

// Pushing writes every cast entry of the frontier films into the large actor
// array at random; pulling reads, for every actor some live lane has not
// reached, the small film array. Pull once the push would touch a good part of
// the relations.
void MultiSourceBfs::expand_films(const Lanes& live) {
  frontier_actors_.clear();
  level_counter_.reset();
  if (frontier_cast_entries_ * kPullRatio > g_.num_relations()) {
    pull_to_actors(live);
  } else {
    push_to_actors();
  }
  for (uint32_t film : frontier_films_) film_frontier_[film] = Lanes{};
}

SEARCH_LOOP void MultiSourceBfs::pull_to_actors(const Lanes& live) {
  for (uint32_t actor = 0; actor < g_.num_actors(); ++actor) {
    const Lanes unseen = live & ~actor_seen_[actor];
    if (!unseen.any()) continue;
    const auto films = g_.films_of(actor);
    scanned_ += films.size();
    Lanes reached;
    for (uint32_t film : films) reached |= film_frontier_[film];
    mark_reached(actor, reached & unseen);
  }
}

SEARCH_LOOP void MultiSourceBfs::push_to_actors() {
  touched_actors_.clear();
  for (uint32_t film : frontier_films_) {
    const Lanes lanes = film_frontier_[film];
    const auto cast = g_.actors_of(film);
    scanned_ += cast.size();
    for (uint32_t actor : cast) {
      if (!actor_frontier_[actor].any()) touched_actors_.push_back(actor);
      actor_frontier_[actor] |= lanes;
    }
  }
  for (uint32_t actor : touched_actors_) {
    const Lanes reached = actor_frontier_[actor];
    actor_frontier_[actor] = Lanes{};
    mark_reached(actor, reached & ~actor_seen_[actor]);
  }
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
    if (actor_frontier_[actor].any()) frontier_actors_[kept++] = actor;
  }
  frontier_actors_.resize(kept);
}

void MultiSourceBfs::finish() {
  for (uint32_t actor : frontier_actors_) actor_frontier_[actor] = Lanes{};
  for (uint32_t actor : seen_actors_) actor_seen_[actor] = Lanes{};
  for (uint32_t film : seen_films_) film_seen_[film] = Lanes{};
  frontier_actors_.clear();
  seen_actors_.clear();
  seen_films_.clear();
}
