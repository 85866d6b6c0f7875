// The run of the fast engine for one ranking. What a user sees of a search
// is only its outcome (a skip line, or a score entering the ranking), and that
// depends on the sizes of its levels alone: the tallies turn level sizes into
// exact outcomes, and into proofs of pruning from the first levels (the level
// bounds of Bergamini et al., "Computing top-k closeness centrality faster in
// unweighted graphs", 2019). So the workers together run multi-source
// searches of 256 sources each over a window of everyone's next sources (one
// per class of twins), each search dropping a source as soon as its outcome is
// proven; then each worker decides its own sources of the window in its own
// order against the ranking as it is at that moment, while the others go on
// to the next window. Deciding a worker's sources one by one in order, each
// with the last score read then, is one of the timings a run of one-by-one
// searches allows; a prune proven against an earlier, worse last score holds
// against every later one, and a source not proven out is searched to the end.
// So which last score a proof saw, and which thread searched which batch, can
// change the work but never an outcome. Level sizes that an earlier ranking of
// the run found decide a class just as well. A class's actors have several
// identifiers, and an equal bound prunes only a source whose identifier is
// above the last entry's (see SharedRanking::last_for): so what is proven for
// a class, or passed on by a cover, is proven against a last score that no
// tie reaches, and each source is decided against its own.
//
// Who writes what, and when: a window's phases are separated by the workers'
// meetings. At the opening, each worker writes the tally, proof and group of
// the classes in the chunks of the window it takes; in the cover checks each
// worker marks only the classes of its chunks derived or proven by cover,
// while reading others' marks (atomically, relaxed: a mark is final once
// written). During the search each class is searched by one lane of one
// batch, the only writer of its tally, proof and memo levels. Deciding reads
// them only for windows whose search has ended, which a meeting separates
// from the writes. Chunks and batches are shared out by atomic counters per
// window; the console and the ranking have their locks.
//
// The run searches the batches itself; its parts open a window
// (window_opener.h), decide a worker's sources (window_decider.h), and hold
// what is found of each class (class_findings.h).
#pragma once

#include <atomic>
#include <barrier>
#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "centrality/fast/class_findings.h"
#include "centrality/fast/search/multi_source_bfs.h"
#include "centrality/fast/search/state_pool.h"
#include "centrality/fast/search_memo.h"
#include "centrality/fast/source_windows.h"
#include "centrality/fast/window_decider.h"
#include "centrality/fast/window_opener.h"
#include "centrality/frame/run_frame.h"

template <class Measure>
class FastRun {
 public:
  FastRun(const CollabGraph& g, SearchMemo& memo, size_t search_states, const Shares& shares, SharedRanking& shared,
          const RunSetup& setup)
      : g_(g),
        memo_(memo),
        component_(memo.components()),
        twin_class_(memo.twin_classes()),
        pool_(memo.linking_graph(), search_states, true),
        shared_(shared),
        setup_(setup),
        windows_(plan_windows(shares, twin_class_, [&](uint32_t key) { return memo.search_ahead(twin_class_[key]); })),
        findings_(g, memo, shared),
        opener_(g, memo, shared, windows_, findings_, shares.size()),
        decider_(g, memo, shared, setup, windows_, findings_, shares.size()),
        next_batch_(windows_.size()),
        meet_(static_cast<std::ptrdiff_t>(shares.size()), CollectSearches{this}) {}

  // The bytes a run holds beside its multi-source states and the ranking's
  // entries, at most: each source's place in its worker's share and in its
  // window, what is found of each class, a co-star counter per worker, and
  // one entry-by-entry search (more only while memory has room).
  static uint64_t footprint(const CollabGraph& g, const SearchMemo& memo, int workers) {
    const uint64_t sources = g.num_actors();
    return sources * (sizeof(Source) + sizeof(const Source*) + sizeof(uint32_t)) +
           ClassFindings<Measure>::footprint(memo) + WindowOpener<Measure>::footprint(g, memo, workers) +
           WindowDecider<Measure>::footprint(g);
  }

  // Every worker of the run must call this at once: they meet three times a
  // window, to open it together. A worker decides its sources of one window
  // between the batches it searches of the next, a few at a time, so that
  // printing their lines, one worker at a time, overlaps with searching.
  // A worker that runs out of memory leaves the meetings, and the others
  // leave them at their next window; the bad_alloc goes on to the caller.
  template <class Report>
  void rank(int worker, Report report) {
    try {
      rank_windows(worker, report);
    } catch (const std::bad_alloc&) {
      out_of_memory_ = true;
      meet_.arrive_and_drop();
      throw;
    }
  }

 private:
  using Tally = ::Tally<Measure>;
  using Findings = ClassFindings<Measure>;
  using Undecided = typename WindowDecider<Measure>::Undecided;

  template <class Report>
  void rank_windows(int worker, Report report) {
    Undecided undecided;
    for (size_t w = 0; w < windows_.size(); ++w) {
      if (out_of_memory_) return meet_.arrive_and_drop();
      open_window(w, worker);
      if (worker == 0 && opener_.searches().empty()) count_searched(w, 0, 1);
      search_batches(w, [&] { decider_.decide(undecided, kDecidedBetweenBatches, report); });
      decider_.decide(undecided, SIZE_MAX, report);
      undecided = {w, windows_[w].first_slot[worker], windows_[w].first_slot[worker + 1]};
    }
    meet_.arrive_and_wait();  // the last window is searched
    decider_.decide(undecided, SIZE_MAX, report);
  }
  // 256: on L, 64 and 1024 were within the host's noise, 1.03 and 0.94 times the CPU time (3 pairs of runs, 15 cores).
  static constexpr size_t kDecidedBetweenBatches = 256;

  // The window's searches, less those that known levels, levels derived from
  // another class's, or a covering actor's proof already decide (see
  // window_opener.h): each step begins once every worker has ended the one
  // before.
  void open_window(size_t w, int worker) {
    meet_.arrive_and_wait();  // the window before is searched
    opener_.decide_from_levels(w, worker);
    meet_.arrive_and_wait();
    opener_.decide_by_derivation_or_cover(w);
    meet_.arrive_and_wait();
  }

  // The workers meet three times a window (see open_window), and once more
  // at the end. The third meeting of each window gathers its searches.
  struct CollectSearches {
    FastRun* run;
    void operator()() noexcept {
      const size_t meeting = run->meetings_++;
      if (meeting % 3 == 2) run->opener_.gather_searches(meeting / 3);
    }
  };

  // Searches the window's batches no other worker has taken, calling
  // `between` before each.
  template <class Between>
  void search_batches(size_t w, Between between) {
    const std::span<const uint32_t> searches = opener_.searches();
    const size_t batches = batch_count(searches.size(), Lanes::kCount);
    for (size_t b = next_batch_[w]++; b < batches; b = next_batch_[w]++) {
      between();
      search_batch(batch_of(searches, b, Lanes::kCount));
      count_searched(w, b, batches);
    }
  }

  // For the progress shown: batch b of the window's batches stands for its
  // share of the window's sources, those decided before any search included.
  void count_searched(size_t w, size_t b, size_t batches) {
    const uint64_t sources = windows_[w].sources.size();
    setup_.progress.searched.fetch_add(sources * (b + 1) / batches - sources * b / batches, std::memory_order_relaxed);
  }

  void search_batch(std::span<const uint32_t> starts) {
    const uint64_t n = g_.num_actors();
    for (uint32_t start : starts) {
      const uint32_t twins = twin_class_[start];
      findings_.tally(twins).add_level(0, 1, n);
      memo_.record(twins, 0, 1);
    }
    const auto bfs = pool_.lease();
    const uint64_t scanned_before = bfs->scanned();
    bfs->run(starts, [&](uint32_t d, const MultiSourceBfs::LevelSizes& sizes) {
      const std::optional<double> last = shared_.last_for_any();
      Lanes done;
      for (size_t lane = 0; lane < starts.size(); ++lane) {
        const uint32_t twins = twin_class_[starts[lane]];
        Tally& tally = findings_.tally(twins);
        uint8_t& proven_out = findings_.proven_out(twins);
        const uint64_t component = component_[starts[lane]];
        if (proven_out || tally.complete(component)) continue;
        tally.add_level(d, sizes[lane], n);
        memo_.record(twins, d, sizes[lane]);
        proven_out = findings_.proof(twins, component, tally, last);
        if (proven_out || tally.complete(component)) done |= Lanes::single(static_cast<int>(lane));
      }
      return done;
    });
    setup_.progress.scanned.fetch_add(bfs->scanned() - scanned_before, std::memory_order_relaxed);
    setup_.progress.own_searches.fetch_add(starts.size(), std::memory_order_relaxed);
  }

  const CollabGraph& g_;
  SearchMemo& memo_;
  const std::vector<uint32_t>& component_;
  const std::vector<uint32_t>& twin_class_;
  StatePool<MultiSourceBfs, LinkingGraph> pool_;
  SharedRanking& shared_;
  const RunSetup& setup_;
  // The run's windows, what the searches found out about each class, and
  // the parts that open a window and decide its sources.
  std::vector<SourceWindow> windows_;
  Findings findings_;
  WindowOpener<Measure> opener_;
  WindowDecider<Measure> decider_;
  // Per window, the next of its batches to search.
  std::vector<std::atomic<size_t>> next_batch_;
  std::barrier<CollectSearches> meet_;
  size_t meetings_ = 0;  // written only by the meetings' completions
  std::atomic<bool> out_of_memory_{false};
};
