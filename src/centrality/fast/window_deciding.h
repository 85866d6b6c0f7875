// How the fast engine decides a worker's sources of a searched window (the
// member functions of FastRun that fast_run.h declares): each in the worker's
// order, from its class's tally, against the last score read then.
#pragma once

#include "centrality/fast/fast_run.h"

template <class Measure>
template <class Report>
void FastRun<Measure>::decide(Undecided& undecided, size_t at_most, Report report) {
  if (undecided.next == undecided.end) return;  // also before the first window, or with none
  const uint64_t n = g_.num_actors();
  const SourceWindow& window = windows_[undecided.window];
  OutcomeHold console(setup_.outcomes);  // skips take no other lock; a score enters the ranking under the run mutex
  for (; undecided.next < undecided.end && at_most > 0; ++undecided.next, --at_most) {
    const Source& source = *window.sources[undecided.next];
    const uint32_t twins = twin_class_[source.key];
    const std::optional<double> last = shared_.last_for(source.id);
    const uint8_t proof = proven_out_[twins];
    const bool out =
        proof == kBySearch || proof == kByCover ||
        (proof == kOpen && last && tallies_[twins].pruned(component_[source.key], memo_.far_profile(twins), n, *last));
    if (out) {
      console.hold();
      report(source, std::nullopt);
      continue;
    }
    console.release();
    if (proof == kBetter) {
      report(source, better_bound_[twins]);
    } else if (last && tallies_[twins].borderline(*last)) {
      report(source, search_entry_by_entry(source.key));
    } else {
      report(source, tallies_[twins].accumulators());
    }
  }
}

template <class Measure>
std::optional<typename Measure::Accumulators> FastRun<Measure>::search_entry_by_entry(uint32_t source) {
  const auto search = entry_by_entry_.lease();
  const auto acc = search->run(source, shared_);
  setup_.progress.scanned.fetch_add(search->scanned(), std::memory_order_relaxed);
  return acc;
}
