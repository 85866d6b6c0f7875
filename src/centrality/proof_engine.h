// The fast engine. What a user sees of a search is only its outcome (a skip
// line, or a score entering the ranking), and that depends on the sizes of its
// levels alone: the tallies turn level sizes into exact outcomes, and into
// proofs of pruning from the first levels. So the workers together run
// multi-source searches of 256 sources each over a window of everyone's next
// sources (one per class of twins), each search dropping a source as soon as
// its outcome is proven; then each worker decides its own sources of the
// window in its own order against the ranking as it is at that moment, while
// the others go on to the next window. Deciding a worker's sources one by one
// in order, each with the last score read then, is one of the timings a run
// of one-by-one searches allows; a prune proven against an earlier, worse
// last score holds against every later one, and a source not proven out is
// searched to the end. So which last score a proof saw, and which thread
// searched which batch, can change the work but never an outcome.
#pragma once

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cstdint>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

#include "centrality/bfs_pool.h"
#include "centrality/closeness_tally.h"
#include "centrality/compact_engine.h"
#include "centrality/components.h"
#include "centrality/film_set_twins.h"
#include "centrality/harmonic_tally.h"
#include "centrality/ranking_run.h"
#include "centrality/source_windows.h"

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

template <class Measure>
class ProofEngine {
 public:
  explicit ProofEngine(const CollabGraph& g)
      : g_(g),
        component_(component_sizes(g)),
        twin_class_(film_set_twins(g)),
        pool_(g, std::min<size_t>(process_cores(), kWorkers)) {}

  uint64_t num_actors() const { return g_.num_actors(); }

  std::vector<Source> sources_of_worker(int worker, int workers) const { return compact_sources(g_, worker, workers); }

  // Every worker of the run must call this at once: they meet once a window.
  // A worker decides its sources of one window between the batches it searches
  // of the next, a few at a time, so that printing their lines, one worker at
  // a time, overlaps with searching.
  template <class RunMeasure, class Report>
  void rank(const Shares& shares, int worker, SharedRanking& shared, Report report) const {
    static_assert(std::is_same_v<RunMeasure, Measure>);
    std::call_once(started_, [&] { start(shares); });
    Undecided undecided;
    for (size_t w = 0; w < windows_.size(); ++w) {
      search_batches(w, shared, [&] { decide(undecided, kDecidedBetweenBatches, shared, report); });
      decide(undecided, SIZE_MAX, shared, report);
      searched_->arrive_and_wait();
      undecided = {w, windows_[w].first_slot[worker], windows_[w].first_slot[worker + 1]};
    }
    decide(undecided, SIZE_MAX, shared, report);
  }

 private:
  using Tally = typename TallyOf<Measure>::type;

  void start(const Shares& shares) const {
    windows_ = plan_windows(shares, twin_class_);
    next_batch_ = std::vector<std::atomic<size_t>>(windows_.size());
    const size_t classes = twin_class_.empty() ? 0 : *std::max_element(twin_class_.begin(), twin_class_.end()) + 1;
    tallies_.assign(classes, Tally{});
    proven_out_.assign(classes, 0);
    searched_.emplace(static_cast<std::ptrdiff_t>(shares.size()));
  }

  // Runs between batches.
  template <class Between>
  void search_batches(size_t w, SharedRanking& shared, Between between) const {
    const SourceWindow& window = windows_[w];
    const size_t batches = window.batch_count(Lanes::kCount);
    for (size_t b = next_batch_[w]++; b < batches; b = next_batch_[w]++) {
      between();
      search_batch(window.batch(b, Lanes::kCount), shared);
    }
  }

  void search_batch(std::span<const uint32_t> starts, SharedRanking& shared) const {
    const uint64_t n = g_.num_actors();
    for (uint32_t start : starts) tallies_[twin_class_[start]].add_level(0, 1, n);
    const BfsPool::Lease bfs = pool_.lease();
    const uint64_t scanned_before = bfs->scanned();
    bfs->run(starts, [&](uint32_t d, const MultiSourceBfs::LevelSizes& sizes) {
      const std::optional<double> last = shared.last_if_full();
      Lanes done;
      for (size_t lane = 0; lane < starts.size(); ++lane) {
        Tally& tally = tallies_[twin_class_[starts[lane]]];
        uint8_t& proven_out = proven_out_[twin_class_[starts[lane]]];
        const uint64_t component = component_[starts[lane]];
        if (proven_out || tally.complete(component)) continue;
        tally.add_level(d, sizes[lane], n);
        proven_out = last && tally.pruned(component, n, *last);
        if (proven_out || tally.complete(component)) done |= Lanes::single(static_cast<int>(lane));
      }
      return done;
    });
    runProgress.scanned.fetch_add(bfs->scanned() - scanned_before, std::memory_order_relaxed);
  }

  // A worker's slots of a searched window that it has not decided yet.
  struct Undecided {
    size_t window = 0;
    uint32_t next = 0, end = 0;
  };
  static constexpr size_t kDecidedBetweenBatches = 256;

  template <class Report>
  void decide(Undecided& undecided, size_t at_most, SharedRanking& shared, Report report) const {
    if (undecided.next == undecided.end) return;  // also before the first window, or with none
    const uint64_t n = g_.num_actors();
    const SourceWindow& window = windows_[undecided.window];
    for (; undecided.next < undecided.end && at_most > 0; ++undecided.next, --at_most) {
      const Source& source = *window.sources[undecided.next];
      const uint32_t twins = twin_class_[source.key];
      const std::optional<double> last = shared.last_if_full();
      const bool out = proven_out_[twins] || (last && tallies_[twins].pruned(component_[source.key], n, *last));
      report(source, out ? std::nullopt : std::optional(tallies_[twins].accumulators()));
    }
  }

  const CollabGraph& g_;
  const std::vector<uint32_t> component_;
  const std::vector<uint32_t> twin_class_;
  mutable BfsPool pool_;

  // The run's windows, planned by the first worker to arrive, and what the
  // searches found out about each class of twins.
  mutable std::once_flag started_;
  mutable std::vector<SourceWindow> windows_;
  mutable std::vector<std::atomic<size_t>> next_batch_;
  mutable std::optional<std::barrier<>> searched_;
  mutable std::vector<Tally> tallies_;
  mutable std::vector<uint8_t> proven_out_;  // bytes, not bits: batches write them at once
};
