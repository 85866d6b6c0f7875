// How the fast engine decides a worker's sources of a searched window, the
// part of a run (see fast_run.h) that reports outcomes: each source in the
// worker's order, from its class's findings, against the last score read
// then. Deciding a worker's sources one by one in order, each with the last
// score read then, is one of the timings a run of one-by-one searches
// allows; a prune proven against an earlier, worse last score holds against
// every later one. The rare source whose outcome rounding decides is
// searched as the one-by-one engine searches it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "centrality/fast/class_findings.h"
#include "centrality/fast/search/state_pool.h"
#include "centrality/fast/search_memo.h"
#include "centrality/fast/source_windows.h"
#include "centrality/frame/one_by_one_search.h"
#include "centrality/frame/run_frame.h"
#include "centrality/ranking.h"
#include "graph/collab_graph.h"

template <class Measure>
class WindowDecider {
 public:
  using Findings = ClassFindings<Measure>;

  WindowDecider(const CollabGraph& g, const SearchMemo& memo, const SharedRanking& shared, const RunSetup& setup,
                const std::vector<SourceWindow>& windows, const Findings& findings, size_t workers)
      : g_(g),
        memo_(memo),
        component_(memo.components()),
        twin_class_(memo.twin_classes()),
        shared_(shared),
        setup_(setup),
        windows_(windows),
        findings_(findings),
        entry_by_entry_(g, workers, false) {}

  // One entry-by-entry search (more only while memory has room).
  static uint64_t footprint(const CollabGraph& g) { return OneByOneSearch<Measure>::footprint(g); }

  // A worker's slots of a searched window that it has not decided yet.
  struct Undecided {
    size_t window = 0;
    uint32_t next = 0, end = 0;
  };

  // Decides up to at_most of the worker's undecided slots, in its order,
  // against the ranking as it is then.
  template <class Report>
  void decide(Undecided& undecided, size_t at_most, Report report) {
    if (undecided.next == undecided.end) return;  // also before the first window, or with none
    const uint64_t n = g_.num_actors();
    const SourceWindow& window = windows_[undecided.window];
    OutcomeHold console(setup_.outcomes);  // skips take no other lock; a score enters the ranking under the run mutex
    for (; undecided.next < undecided.end && at_most > 0; ++undecided.next, --at_most) {
      const Source& source = *window.sources[undecided.next];
      const uint32_t twins = twin_class_[source.key];
      const std::optional<double> last = shared_.last_for(source.id);
      const uint8_t proof = findings_.proven_out(twins);
      const bool out = proof == Findings::kBySearch || proof == Findings::kByCover ||
                       (proof == Findings::kOpen && last &&
                        findings_.tally(twins).pruned(component_[source.key], memo_.far_profile(twins), n, *last));
      if (out) {
        console.hold();
        report(source, std::nullopt);
        continue;
      }
      console.release();
      if (proof == Findings::kBetter) {
        report(source, findings_.better_bound(twins));
      } else if (last && findings_.tally(twins).borderline(*last)) {
        report(source, search_entry_by_entry(source.key));
      } else {
        report(source, findings_.tally(twins).accumulators());
      }
    }
  }

 private:
  std::optional<typename Measure::Accumulators> search_entry_by_entry(uint32_t source) {
    const auto search = entry_by_entry_.lease();
    const auto acc = search->run(source, shared_);
    setup_.progress.scanned.fetch_add(search->scanned(), std::memory_order_relaxed);
    return acc;
  }

  const CollabGraph& g_;
  const SearchMemo& memo_;
  const std::vector<uint32_t>& component_;
  const std::vector<uint32_t>& twin_class_;
  const SharedRanking& shared_;
  const RunSetup& setup_;
  const std::vector<SourceWindow>& windows_;
  const Findings& findings_;
  StatePool<OneByOneSearch<Measure>, CollabGraph> entry_by_entry_;  // up to one per worker, made when needed
};
