/*
 * Runs one engine on one measure, writes its result file and reports the cost with the search
 * counters. Ranking and writing are timed as a single stage.
 */
#include "ranking_stage.h"

#include <filesystem>

#include "app/result_file.h"
#include "centrality/frame/run_progress.h"
#include "machine.h"
#include "report.h"

namespace {

void print_counters(const Usage& usage) {
  // These counters belong to the setup that rank_with hands to the engine, so they are read after
  // the run.
  const RunProgress& progress = bench_setup().progress;
  const double scanned = static_cast<double>(progress.scanned.load());
  const int width = parallel_width();
  print_detail("searches " + std::to_string(progress.sources.load()) + ": " +
               std::to_string(progress.completed.load()) + " completed, " +
               std::to_string(progress.pruned.load()) + " pruned; adjacency entries scanned " + count(scanned));
  // With 6e9 entries scanned in 2 s of wall time and 7.5 s of CPU time at width 4, this prints
  // 750M per worker and 800M per CPU second.
  print_detail("scan rate " + count(scanned / usage.wall_s / width) + " entries/s per worker (scanned / wall / " +
               std::to_string(width) + "), " + count(scanned / usage.cpu_s) + " per CPU second");
}

}  // namespace

std::string ranking_label(const Engine& engine, Measure m) { return measure_name(m) + " [" + engine.name + "]"; }

RankedStage run_ranking_stage(const Engine& engine, Measure m, const CollabGraph& g, SearchMemo& memo,
                              const std::string& out_prefix) {
  RankedStage stage;
  // Done outside the measured stage so that it is not charged to the engine. For the prefix
  // g/bench/fast it makes g/bench.
  std::filesystem::create_directories(std::filesystem::path(out_prefix).parent_path());
  stage.usage = measure_stage([&] {
    stage.ranking = rank_with(engine, m, g, memo);
    write_result_file(out_prefix + result_suffix(m), stage.ranking, printed_value(m));
  });
  print_stage(ranking_label(engine, m), stage.usage);
  print_counters(stage.usage);
  return stage;
}
