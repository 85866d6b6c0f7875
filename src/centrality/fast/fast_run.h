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
#pragma once

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "centrality/fast/co_stars.h"
#include "centrality/fast/derive/one_film_casts.h"
#include "centrality/fast/derive/peeled_trees.h"
#include "centrality/fast/film_set_cover.h"
#include "centrality/fast/search/multi_source_bfs.h"
#include "centrality/fast/search/state_pool.h"
#include "centrality/fast/search_memo.h"
#include "centrality/fast/source_windows.h"
#include "centrality/fast/tally/tally_of.h"
#include "centrality/frame/one_by_one_search.h"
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
        co_stars_(shares.size(), CoStarCounter(g.num_actors())),
        tree_levels_(shares.size()),
        pre_search_budget_(pre_search_budget(memo.linking_graph().num_relations())),
        entry_by_entry_(g, shares.size(), false),
        opening_(windows_.size()),
        left_open_(widest_search(windows_), 0),
        next_batch_(windows_.size()),
        meet_(static_cast<std::ptrdiff_t>(shares.size()), CollectSearches{this}),
        tallies_(memo.class_count()),
        proven_out_(memo.class_count(), 0),
        search_group_(memo.class_count(), 0),
        better_bound_(shared.proven_better_than() ? memo.class_count() : 0) {
    size_t widest = 0;
    for (const SourceWindow& window : windows_) widest = std::max(widest, window.to_search.size());
    searching_.reserve(widest);  // gathered at the meetings, where nothing may throw
  }

  // The bytes a run holds beside its multi-source states and the ranking's
  // entries, at most: each source's place in its worker's share and in its
  // window, a tally, two marks and (against a fixed last score) a bound per
  // class, a co-star counter per worker, and one entry-by-entry search (more
  // only while memory has room).
  static uint64_t footprint(const CollabGraph& g, const SearchMemo& memo, int workers) {
    const uint64_t sources = g.num_actors(), classes = memo.class_count();
    const uint64_t co_star_counter = g.num_actors() / 8 + 4 * pre_search_budget(memo.linking_graph().num_relations());
    return sources * (sizeof(Source) + sizeof(const Source*) + sizeof(uint32_t)) +
           classes * (sizeof(Tally) + 2 + sizeof(typename Measure::Accumulators)) +
           static_cast<uint64_t>(workers) * co_star_counter + OneByOneSearch<Measure>::footprint(g);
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

  template <class Report>
  void rank_windows(int worker, Report report) {
    Undecided undecided;
    for (size_t w = 0; w < windows_.size(); ++w) {
      if (out_of_memory_) return meet_.arrive_and_drop();
      open_window(w, worker);
      if (worker == 0 && searching_.empty()) count_searched(w, 0, 1);
      search_batches(w, [&] { decide(undecided, kDecidedBetweenBatches, report); });
      decide(undecided, SIZE_MAX, report);
      undecided = {w, windows_[w].first_slot[worker], windows_[w].first_slot[worker + 1]};
    }
    meet_.arrive_and_wait();  // the last window is searched
    decide(undecided, SIZE_MAX, report);
  }

  // The workers meet three times a window (see open_window), and once more
  // at the end. The third meeting of each window gathers its searches, the
  // classes still open after the cover checks, group by group, each by graph
  // position.
  struct CollectSearches {
    FastRun* run;
    void operator()() noexcept {
      const size_t meeting = run->meetings_++;
      if (meeting % 3 == 2) run->gather_searches(run->windows_[meeting / 3].to_search);
    }
  };
  void gather_searches(std::span<const uint32_t> starts) {
    searching_.clear();
    for (uint8_t group = 0; group < kSearchGroups; ++group) {
      for (size_t i = 0; i < starts.size(); ++i) {
        if (left_open_[i] && search_group_[twin_class_[starts[i]]] == group) searching_.push_back(starts[i]);
      }
    }
  }

  // The window's searches, less those that known levels, levels derived from
  // another class's, or a covering actor's proof already decide. The workers
  // share the window's classes out in chunks; derivations and cover checks
  // wait until every known level is replayed, since what they read may be a
  // class of the same window.
  void open_window(size_t w, int worker);

  // Known levels, or levels derived from an ancestor's in a peeled tree (see
  // peeled_trees.h), decide the class when they complete its search or prove
  // it pruned now; otherwise it is searched afresh. A derivation reads only
  // the memo, whose levels can be read while they grow. A class never searched knows
  // its level 0, and its level 1 costs one pass over its casts: with the
  // landmarks' bounds, these alone may prove a closeness prune. That level 1
  // is kept for the rankings after. Casts too long for the budget are left to
  // the search (see pre_search_budget).
  bool decided_before_search(uint32_t start, int worker);

  // A class whose levels follow from another's complete ones (see
  // one_film_casts.h) is decided as if searched. Its actors are of a single
  // film, so it covers no other class: none reads what this writes meanwhile.
  bool derived(uint32_t start);

  // Keeps the levels so far of the class when they complete its search or
  // prove it pruned now, or better than the score to beat.
  bool kept_if_decided(uint32_t start, const Tally& tally, std::optional<double> last);

  // Whether the levels so far prove the class better than the score to
  // beat, keeping the bound it then enters with.
  bool proven_better(uint32_t twins, uint64_t component, const Tally& tally);

  // Classes whose first levels fall short of a proof by about as much tend to
  // end their searches at the same level, so batches of them end sooner. The
  // window's searches go group by group, each in layout order, which keeps
  // close together the sources that reach most actors at the same level.
  // 7: on L, 1 group took 1.28 times the CPU time (1.05 the wall), 14 no less wall time (3 pairs of runs, 15 cores).
  static constexpr uint8_t kSearchGroups = 7;
  // Groups 0.05 wide: on L, 0.025 took 1.08 times the CPU time (1.13 the wall), 0.1 as much (3 pairs, 15 cores).
  static uint8_t group_by_shortfall(double shortfall) {
    return static_cast<uint8_t>(std::clamp(shortfall / 0.05, 0.0, kSearchGroups - 1.0));
  }

  // A cover decides the actor when it was itself decided by a cover (covering
  // is transitive), or when its levels so far prove it pruned now.
  bool proven_by_cover(uint32_t actor);

  // Searches the window's batches no other worker has taken, calling
  // `between` before each.
  template <class Between>
  void search_batches(size_t w, Between between) {
    const size_t batches = batch_count(searching_.size(), Lanes::kCount);
    for (size_t b = next_batch_[w]++; b < batches; b = next_batch_[w]++) {
      between();
      search_batch(batch_of(searching_, b, Lanes::kCount));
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
      tallies_[twins].add_level(0, 1, n);
      memo_.record(twins, 0, 1);
    }
    const auto bfs = pool_.lease();
    const uint64_t scanned_before = bfs->scanned();
    bfs->run(starts, [&](uint32_t d, const MultiSourceBfs::LevelSizes& sizes) {
      const std::optional<double> last = shared_.last_for_any();
      Lanes done;
      for (size_t lane = 0; lane < starts.size(); ++lane) {
        const uint32_t twins = twin_class_[starts[lane]];
        Tally& tally = tallies_[twins];
        uint8_t& proven_out = proven_out_[twins];
        const uint64_t component = component_[starts[lane]];
        if (proven_out || tally.complete(component)) continue;
        tally.add_level(d, sizes[lane], n);
        memo_.record(twins, d, sizes[lane]);
        proven_out = last && tally.pruned(component, memo_.far_profile(twins), n, *last) ? kBySearch
                     : proven_better(twins, component, tally)                            ? kBetter
                                                                                         : kOpen;
        if (proven_out || tally.complete(component)) done |= Lanes::single(static_cast<int>(lane));
      }
      return done;
    });
    setup_.progress.scanned.fetch_add(bfs->scanned() - scanned_before, std::memory_order_relaxed);
    setup_.progress.own_searches.fetch_add(starts.size(), std::memory_order_relaxed);
  }

  // A worker's slots of a searched window that it has not decided yet.
  struct Undecided {
    size_t window = 0;
    uint32_t next = 0, end = 0;
  };
  // 256: on L, 64 and 1024 were within the host's noise, 1.03 and 0.94 times the CPU time (3 pairs of runs, 15 cores).
  static constexpr size_t kDecidedBetweenBatches = 256;

  // Decides up to at_most of the worker's undecided slots, in its order,
  // against the ranking as it is then.
  template <class Report>
  void decide(Undecided& undecided, size_t at_most, Report report);

  // The rare source whose outcome rounding decides, searched as the one-by-one
  // engine searches it.
  std::optional<typename Measure::Accumulators> search_entry_by_entry(uint32_t source);

  const CollabGraph& g_;
  SearchMemo& memo_;
  const std::vector<uint32_t>& component_;
  const std::vector<uint32_t>& twin_class_;
  StatePool<MultiSourceBfs, LinkingGraph> pool_;

  // The run's windows, the searches of the window open (gathered when its
  // cover checks end), and what the searches found out about each class.
  SharedRanking& shared_;
  const RunSetup& setup_;
  std::vector<SourceWindow> windows_;
  std::vector<uint32_t> searching_;
  std::vector<CoStarCounter> co_stars_;  // one per worker
  std::vector<std::vector<uint64_t>> tree_levels_;  // one per worker
  uint64_t pre_search_budget_;
  StatePool<OneByOneSearch<Measure>, CollabGraph> entry_by_entry_;  // up to one per worker, made when needed
  // Per window, the next chunks of its classes to open; per class of the
  // window open, whether it is still open (to be searched).
  struct Opening {
    std::atomic<size_t> known{0}, covers{0};
  };
  std::vector<Opening> opening_;
  std::vector<uint8_t> left_open_;
  size_t meetings_ = 0;  // written only by the meetings' completions
  std::vector<std::atomic<size_t>> next_batch_;
  std::barrier<CollectSearches> meet_;
  std::atomic<bool> out_of_memory_{false};
  std::vector<Tally> tallies_;
  // Whether each class is decided before its search ends, and how: pruned by
  // its own levels or by its cover's, or proven better than the score to
  // beat. Bytes, not bits: batches write them at once.
  static constexpr uint8_t kOpen = 0, kBySearch = 1, kByCover = 2, kBetter = 3;
  std::vector<uint8_t> proven_out_;
  std::vector<uint8_t> search_group_;
  // Against a fixed last score that proves sources better too (see
  // FixedLast), what each class proven better enters with.
  std::vector<typename Measure::Accumulators> better_bound_;
};

#include "centrality/fast/window_deciding.h"
#include "centrality/fast/window_opening.h"
