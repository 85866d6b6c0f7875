// The map engine: searches straight on the store's tables A and F, a deque of
// (identifier, distance), a visited bit per identifier 0..MAX_ACTOR_ID cleared
// in full before every search, and the run mutex taken at every check. Slow
// and obviously right; the tests and the benchmark hold the other engines to it.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "centrality/frame/run_frame.h"
#include "centrality/ranking.h"
#include "graph/store.h"

namespace map_engine {

// Visited marks: a bit per identifier 0..MAX_ACTOR_ID, and a set for the
// negative identifiers, which are reached and counted but never searched from.
class Visited {
 public:
  explicit Visited(int32_t max_id) : bits_(static_cast<size_t>(max_id) + 1) {}
  void clear() {
    bits_.assign(bits_.size(), false);
    negative_.clear();
  }
  bool contains(int32_t id) const { return id >= 0 ? bool(bits_[id]) : negative_.count(id) > 0; }
  void insert(int32_t id) {
    if (id >= 0) {
      bits_[id] = true;
    } else {
      negative_.insert(id);
    }
  }

 private:
  std::vector<bool> bits_;
  std::set<int32_t> negative_;
};

template <class Measure>
class MapSearch {
 public:
  using Accumulators = typename Measure::Accumulators;

  MapSearch() : visited_(MAX_ACTOR_ID) {}

  std::optional<Accumulators> run(uint32_t source, SharedRanking& ranking) {
    visited_.clear();
    scanned_ = 0;
    std::deque<std::pair<int32_t, int32_t>> queue{{static_cast<int32_t>(source), 0}};
    visited_.insert(static_cast<int32_t>(source));
    Accumulators acc;
    while (!queue.empty()) {
      const auto [u, d] = queue.front();
      queue.pop_front();
      if (d > 0) {
        const std::optional<double> last = ranking.locked_last_for(static_cast<int32_t>(source));
        if (last && Measure::prunes(acc, d, queue.size(), A.size(), *last)) return std::nullopt;
      }
      Measure::before_expand(acc, d);
      const std::span<const int32_t> films = A.at(u).films;
      scanned_ += films.size();
      for (int32_t film : films) {
        const std::span<const int32_t> cast = F.at(film).actors;
        scanned_ += cast.size();
        for (int32_t v : cast) {
          if (visited_.contains(v)) continue;
          queue.emplace_back(v, d + 1);
          visited_.insert(v);
        }
      }
      Measure::after_expand(acc, d);
    }
    return acc;
  }

  uint64_t scanned() const { return scanned_; }

 private:
  Visited visited_;
  uint64_t scanned_ = 0;
};

struct MapEngine {
  uint64_t num_actors() const { return A.size(); }

  std::vector<Source> sources_of_worker(int worker, int workers) const {
    std::vector<Source> sources;
    for (int64_t s = worker; s <= MAX_ACTOR_ID; s += workers) {
      const auto it = A.find(static_cast<int32_t>(s));
      if (it != A.end()) sources.push_back(Source{it->first, &it->second.name, static_cast<uint32_t>(s)});
    }
    return sources;
  }

  template <class Measure>
  auto start(const Shares& shares, SharedRanking& shared, const RunSetup& setup) const {
    return OneAtATimeRun(shares, shared, setup.progress, [] { return MapSearch<Measure>(); });
  }
};

}  // namespace map_engine

// The k actors that rank best by Measure, best first.
template <RankingMeasure Measure>
Ranking map_ranking(uint64_t k, const RunSetup& setup) {
  return run_ranking<Measure>(k, map_engine::MapEngine(), setup);
}
