// Breadth-first search from up to 256 sources at once over the bipartite
// actor-film graph, one bit (lane) per source, level by level: the
// multi-source bit-parallel search of Then et al., "The More the Merrier:
// Efficient Multi-Source Graph Traversal", VLDB 2015. An actor's word
// holds the lanes that have reached it; a level pushes the words of the actors
// first reached in the previous level through their films to the films' casts,
// so every adjacency entry is read once per level for all lanes together.
// Unlike theirs, a vertex keeps a single word: the lanes of the last level
// alone are never needed (see half_level.h), and each lane's arrival is
// counted as it comes.
// A film is pushed at most once per lane, as in a single search: its cast is
// fully reached the first time. The per-lane sizes of each level, all a
// ranking needs to know of a search, come out of bit-sliced counters. It
// walks the linking graph (see linking_graph.h): actors of a single film, and
// films of fewer than two linking actors, are counted, never visited. Each half
// level either pushes from the frontier or pulls into the unreached side,
// whichever reads less: the direction-optimising search of Beamer et al.,
// "Direction-Optimizing Breadth-First Search", SC 2012.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "centrality/bit_set.h"
#include "centrality/fast/search/lanes.h"
#include "graph/linking_graph.h"

// The level loops get an AVX2 and a portable clone, picked at load time by
// the processor. Clone resolvers run before the ThreadSanitizer runtime is
// up, so thread-sanitized builds keep the portable loops only.
#if defined(__SANITIZE_THREAD__)
#define SEARCH_LOOP
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define SEARCH_LOOP
#endif
#endif
#ifndef SEARCH_LOOP
#define SEARCH_LOOP __attribute__((target_clones("avx2", "default")))
#endif

class MultiSourceBfs {
 public:
  using LevelSizes = std::array<uint64_t, Lanes::kCount>;

  explicit MultiSourceBfs(const LinkingGraph& g);

  // The bytes one state takes on g, all of them from its construction.
  static uint64_t footprint(const LinkingGraph& g);

  // Searches from sources (lane i starts at sources[i], an actor of the
  // compact graph the linking graph was made of). After each level d >= 1
  // on_level(d, sizes) gets the number of actors at distance d per lane and
  // returns the lanes that need no more levels. Ends when no lane needs more.
  template <class OnLevel>
  void run(std::span<const uint32_t> sources, OnLevel on_level) {
    Lanes live = start(sources);
    for (uint32_t d = 1; live.any() && advance(live); ++d) {
      const Lanes dropped = live & on_level(d, sizes_of_level(d, live));
      if (!dropped.any()) continue;  // every frontier actor has a live lane: it was reached by one this level
      live &= ~dropped;
      drop_lanes(live);
    }
    finish();
  }

  // Adjacency entries read since construction.
  uint64_t scanned() const { return scanned_; }

 private:
  // The actors and films whose pendant or one-film casts are long enough to be
  // counted by their bits (LaneCounter::kWeightedFrom), with the lanes that had
  // reached each when they were last counted: the lanes new since then are
  // those of its last level.
  struct LongCast {
    uint32_t vertex;
    uint32_t cast;
    Lanes counted;
  };

  static std::vector<LongCast> long_pendant_casts(const LinkingGraph& g);
  static std::vector<LongCast> long_one_film_casts(const LinkingGraph& g);

  Lanes start(std::span<const uint32_t> sources);
  bool advance(const Lanes& live);
  const LevelSizes& sizes_of_level(uint32_t d, const Lanes& live);
  void reach_from_outside_films();
  void drop_lanes(const Lanes& live);
  // Pulls once pushing would write `push_entries`, a good part of the relations.
  template <class Pull, class Push>
  void by_direction(uint64_t push_entries, Pull pull, Push push) const {
    if (push_entries * kPullRatio > g_.num_relations()) {
      pull();
    } else {
      push();
    }
  }
  void reach_films(const Lanes& live);
  SEARCH_LOOP void push_to_films(const Lanes& live);
  SEARCH_LOOP void pull_to_films(const Lanes& live);
  void mark_film_reached(uint32_t film, const Lanes& fresh);
  void reach_actors(const Lanes& live);
  SEARCH_LOOP void push_to_actors(const Lanes& live);
  SEARCH_LOOP void pull_to_actors(const Lanes& live);
  void mark_reached(uint32_t actor, const Lanes& fresh);
  void count_long_casts(std::vector<LongCast>& casts, const BitSet& in_frontier, const std::vector<Lanes>& seen);
  void finish();

  const LinkingGraph& g_;
  // Per side: the lanes that reached each vertex; whether it is in the
  // frontier, reached by every live lane, or reached by some lane (to clear
  // the words).
  std::vector<Lanes> actor_seen_;
  BitSet actor_in_frontier_, actor_done_, actor_reached_;
  std::vector<Lanes> film_seen_;
  BitSet film_in_frontier_, film_done_, film_reached_;
  uint64_t frontier_cast_entries_ = 0;
  // 8: on L, 16 was as fast; 4 took 0.95 times the CPU time (0.92 the wall), too close to call in 3 pairs, 15 cores;
  // on IMDb's movie graph 4 and 16 took 1.02 and 1.06 times the CPU time (2 pairs each).
  static constexpr uint64_t kPullRatio = 8;
  // An actor's pendant cast is one level deeper than the actor: it is counted
  // into the next level's counter when the actor is reached.
  LaneCounter level_counter_, next_level_counter_;
  std::vector<LongCast> long_pendant_casts_, long_one_film_casts_;  // see LongCast
  bool one_film_cast_reached_ = false, pendant_cast_next_ = false;
  Lanes one_film_sources_;
  struct FilmStart {
    uint32_t film;
    Lanes lane;
  };
  std::vector<FilmStart> one_film_starts_;
  // Sources whose film is not in the linking graph: level 1 is that film's
  // cast, and level 2 counts its one-film cast again with its linking actor's
  // pendant cast, once too often.
  struct OutsideStart {
    LinkingGraph::OneFilmStart film;
    Lanes lane;
  };
  std::vector<OutsideStart> outside_starts_;
  std::array<uint32_t, Lanes::kCount> recounted_at_level_2_{};
  LevelSizes sizes_{};
  uint64_t scanned_ = 0;
};
