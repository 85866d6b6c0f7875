/*
 * Ranks each chosen measure with the fast engine and then with the reference engines, comparing
 * the result files after each reference run. The fast engine is the base here whatever --engine
 * selected. One graph and one memo, made after the load, serve the whole run.
 */
#include "mult12_bench.h"

#include <vector>

#include "graph_stages.h"
#include "machine.h"
#include "ranking_stage.h"
#include "report.h"
#include "same_bytes.h"

namespace {

std::vector<const Engine*> references_of_fast(const Options& o) {
  std::vector<const Engine*> references{&kOneByOneEngine};
  if (o.map_engine) references.push_back(&kMapEngine);
  return references;
}

// The engine's name keeps the files apart: directory g and the fast engine give g/bench/fast, to
// which the measure's suffix is added.
std::string prefix_of(const Options& o, const Engine& engine) { return o.mult12_dir + "/bench/" + engine.name; }

bool files_match(const Options& o, const Engine& reference, Measure m) {
  const std::string suffix = result_suffix(m);
  const auto why = bytes_differ(prefix_of(o, kFastEngine) + suffix, prefix_of(o, reference) + suffix);
  return print_verdict(measure_name(m) + " file, fast vs " + reference.name, !why, why.value_or(""));
}

// Every search runs on one worker here, so the ratio compares one thread with one thread.
bool check_measure(const Options& o, Measure m, const CollabGraph& g, SearchMemo& memo) {
  // The base runs before the references because files_match reads its file for each of them.
  const RankedStage base = run_ranking_stage(kFastEngine, m, g, memo, prefix_of(o, kFastEngine));
  bool match = true;
  for (const Engine* reference : references_of_fast(o)) {
    const RankedStage other = run_ranking_stage(*reference, m, g, memo, prefix_of(o, *reference));
    print_detail(reference->name + " / fast: wall " + ratio(other.usage.wall_s, base.usage.wall_s) + ", CPU " +
                 ratio(other.usage.cpu_s, base.usage.cpu_s) + " (one busy worker each)");
    // The comparison stands left of && so that one mismatch does not keep the next reference from
    // being checked.
    match = files_match(o, *reference, m) && match;
  }
  return match;
}

}  // namespace

bool bench_mult12_graph(const Options& o) {
  print_heading(o.label + "12 (" + o.mult12_dir + "), identifiers times 12, result files compared; " + load_text());
  run_load_stage(o.mult12_dir);
  const CollabGraph g = run_index_stage();
  SearchMemo memo = run_memo_stage(g);
  bool match = true;
  for (Measure m : o.measures()) match = check_measure(o, m, g, memo) && match;
  return match;
}
