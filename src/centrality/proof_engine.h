// The fast engine. What a user sees of a search is only its outcome (a skip
// line, or a score entering the ranking), and that depends on the sizes of its
// levels alone: the tallies turn level sizes into exact outcomes, and into
// proofs of pruning from the first levels. So each worker takes its sources
// 256 at a time, runs one multi-source search for them that drops every
// source as soon as its outcome is proven, and then decides them in its own
// order against the ranking as it is at that moment. Deciding a worker's
// sources one by one in order, each with the last score read then, is one of
// the timings a run of one-by-one searches allows; a prune proven against an
// earlier, worse last score holds against every later one.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "centrality/bfs_pool.h"
#include "centrality/closeness_tally.h"
#include "centrality/compact_engine.h"
#include "centrality/components.h"
#include "centrality/harmonic_tally.h"
#include "centrality/ranking_run.h"

template <class Measure>
struct TallyOf;
template <>
struct TallyOf<ClosenessMeasure> {
  using type = ClosenessTally;
};
template <>
struct TallyOf<HarmonicMeasure> {
  using type = HarmonicTally;
};

class ProofEngine {
 public:
  explicit ProofEngine(const CollabGraph& g)
      : g_(g), component_(component_sizes(g)), pool_(g, std::min<size_t>(process_cores(), kWorkers)) {}

  uint64_t num_actors() const { return g_.num_actors(); }

  std::vector<Source> sources_of_worker(int worker, int workers) const { return compact_sources(g_, worker, workers); }

  template <class Measure, class Report>
  void rank(const std::vector<Source>& sources, SharedRanking& shared, Report report) const {
    for (size_t begin = 0; begin < sources.size(); begin += Lanes::kCount) {
      const size_t count = std::min<size_t>(Lanes::kCount, sources.size() - begin);
      rank_batch<Measure>(std::span(sources).subspan(begin, count), shared, report);
    }
  }

 private:
  template <class Measure, class Report>
  void rank_batch(std::span<const Source> batch, SharedRanking& shared, Report report) const {
    using Tally = typename TallyOf<Measure>::type;
    const uint64_t n = g_.num_actors();
    std::array<Tally, Lanes::kCount> tallies{};
    std::array<bool, Lanes::kCount> proven_out{}, finished{};
    std::vector<uint32_t> starts;
    for (size_t i = 0; i < batch.size(); ++i) {
      tallies[i].add_level(0, 1, n);
      starts.push_back(batch[i].key);
    }
    {
      const BfsPool::Lease bfs = pool_.lease();
      const uint64_t scanned_before = bfs->scanned();
      bfs->run(starts, [&](uint32_t d, const MultiSourceBfs::LevelSizes& sizes) {
        const std::optional<double> last = shared.last_if_full();
        Lanes done;
        for (size_t i = 0; i < batch.size(); ++i) {
          if (finished[i]) continue;
          const uint64_t component = component_[batch[i].key];
          tallies[i].add_level(d, sizes[i], n);
          proven_out[i] = last && tallies[i].pruned(component, n, *last);
          finished[i] = proven_out[i] || tallies[i].complete(component);
          if (finished[i]) done |= Lanes::single(static_cast<int>(i));
        }
        return done;
      });
      runProgress.scanned.fetch_add(bfs->scanned() - scanned_before, std::memory_order_relaxed);
    }
    for (size_t i = 0; i < batch.size(); ++i) {
      const std::optional<double> last = shared.last_if_full();
      const bool out = proven_out[i] || (last && tallies[i].pruned(component_[batch[i].key], n, *last));
      report(batch[i], out ? std::nullopt : std::optional(tallies[i].accumulators()));
    }
  }

  const CollabGraph& g_;
  const std::vector<uint32_t> component_;
  mutable BfsPool pool_;
};
