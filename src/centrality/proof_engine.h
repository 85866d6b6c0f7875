// The fast engine. What a user sees of a search is only its outcome (a skip
// line, or a score entering the ranking), and that depends on the sizes of its
// levels alone: the tallies turn level sizes into exact outcomes, and into
// proofs of pruning from the first levels. So the workers together run
// multi-source searches of 256 sources each over a window of everyone's next
// sources, each search dropping a source as soon as its outcome is proven;
// then each worker decides its own sources of the window in its own order
// against the ranking as it is at that moment, while the others go on to the
// next window. Deciding a worker's sources one by one in order, each with the
// last score read then, is one of the timings a run of one-by-one searches
// allows; a prune proven against an earlier, worse last score holds against
// every later one, and a source not proven out is searched to the end. So
// which last score a proof saw, and which thread searched which batch, can
// change the work but never an outcome.
#pragma once

#include <algorithm>
#include <array>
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
      : g_(g), component_(component_sizes(g)), pool_(g, std::min<size_t>(process_cores(), kWorkers)) {}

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

  // What the searches found out about each slot of a window.
  struct Findings {
    std::vector<Tally> tallies;
    std::vector<uint8_t> proven_out;  // bytes, not bits: batches write them at once
    std::atomic<size_t> next_batch = 0;
  };

  // Runs once every worker has searched window `opened_` and decided the one
  // before it, so the findings of that one are free for the next.
  struct OpenNextWindow {
    const ProofEngine* engine;
    void operator()() noexcept { engine->open_window(engine->opened_ + 1); }
  };

  void start(const Shares& shares) const {
    windows_ = plan_windows(shares);
    searched_.emplace(static_cast<std::ptrdiff_t>(shares.size()), OpenNextWindow{this});
    open_window(0);
  }

  void open_window(size_t w) const {
    opened_ = w;
    if (w >= windows_.size()) return;
    Findings& findings = findings_[w % 2];
    findings.tallies.assign(windows_[w].sources.size(), Tally{});
    findings.proven_out.assign(windows_[w].sources.size(), 0);
    findings.next_batch = 0;
  }

  // Runs between batches.
  template <class Between>
  void search_batches(size_t w, SharedRanking& shared, Between between) const {
    const SourceWindow& window = windows_[w];
    Findings& findings = findings_[w % 2];
    const size_t batches = window.batch_count(Lanes::kCount);
    for (size_t b = findings.next_batch++; b < batches; b = findings.next_batch++) {
      between();
      search_batch(window, window.batch(b, Lanes::kCount), findings, shared);
    }
  }

  void search_batch(const SourceWindow& window, std::span<const uint32_t> slots, Findings& findings,
                    SharedRanking& shared) const {
    const uint64_t n = g_.num_actors();
    std::vector<uint32_t> starts;
    for (uint32_t slot : slots) {
      findings.tallies[slot].add_level(0, 1, n);
      starts.push_back(window.sources[slot]->key);
    }
    const BfsPool::Lease bfs = pool_.lease();
    const uint64_t scanned_before = bfs->scanned();
    bfs->run(starts, [&](uint32_t d, const MultiSourceBfs::LevelSizes& sizes) {
      const std::optional<double> last = shared.last_if_full();
      Lanes done;
      for (size_t lane = 0; lane < slots.size(); ++lane) {
        Tally& tally = findings.tallies[slots[lane]];
        uint8_t& proven_out = findings.proven_out[slots[lane]];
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
    const uint64_t n = g_.num_actors();
    const SourceWindow& window = windows_[undecided.window];
    const Findings& findings = findings_[undecided.window % 2];
    for (; undecided.next < undecided.end && at_most > 0; ++undecided.next, --at_most) {
      const uint32_t slot = undecided.next;
      const Source& source = *window.sources[slot];
      const std::optional<double> last = shared.last_if_full();
      const Tally& tally = findings.tallies[slot];
      const bool out = findings.proven_out[slot] || (last && tally.pruned(component_[source.key], n, *last));
      report(source, out ? std::nullopt : std::optional(tally.accumulators()));
    }
  }

  const CollabGraph& g_;
  const std::vector<uint32_t> component_;
  mutable BfsPool pool_;

  // The run's windows, planned by the first worker to arrive; two are open at
  // a time, one being decided while the next is searched.
  mutable std::once_flag started_;
  mutable std::vector<SourceWindow> windows_;
  mutable std::optional<std::barrier<OpenNextWindow>> searched_;
  mutable size_t opened_ = 0;
  mutable std::array<Findings, 2> findings_;
};
