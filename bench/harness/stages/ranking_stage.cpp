/*
 * Times one ranking together with the writing of its result file, then prints a row and its search
 * counters. The counters come from the progress object that bench_setup holds for the measure, so
 * they are read only once the ranking has finished.
 */
#include "ranking_stage.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/files/result_file.h"
#include "centrality/frame/run_progress.h"
#include "machine.h"
#include "report.h"

namespace {

// The one-at-a-time engines search every source on its own; the fast engine
// decides many from other sources' levels and bounds (twins, levels an
// earlier ranking found, covers) without a search of their own.
std::string derived_text(const Engine& engine, const RunProgress& progress) {
  // Compares addresses: a copy of kFastEngine would get no derived count.
  if (&engine != &kFastEngine) return "";
  const uint64_t searched = progress.own_searches.load();
  // With 100 sources and 30 own searches this gives "30 searched, 70 derived". The subtraction is
  // unsigned, so own searches must not exceed sources.
  return " (" + std::to_string(searched) + " searched, " + std::to_string(progress.sources.load() - searched) +
         " derived)";
}

void print_counters(const Engine& engine, Measure m, const Usage& usage) {
  const RunProgress& progress = bench_setup(m).progress;
  const double scanned = static_cast<double>(progress.scanned.load());
  const int width = parallel_width();
  print_detail("searches " + std::to_string(progress.sources.load()) + ": " +
               std::to_string(progress.completed.load()) + " completed, " + std::to_string(progress.pruned.load()) +
               " pruned" + derived_text(engine, progress) + "; adjacency entries scanned " + count(scanned));
  // For example, 800 entries in 2 s of wall time on 4 workers is 100 per worker per second; with 5
  // s of CPU time it is 160 per CPU second.
  print_detail("scan rate " + count(scanned / usage.wall_s / width) + " entries/s per worker (scanned / wall / " +
               std::to_string(width) + "), " + count(scanned / usage.cpu_s) + " per CPU second");
}

}  // namespace

std::string ranking_label(const Engine& engine, Measure m) { return measure_name(m) + " [" + engine.name + "]"; }

RankedStage run_ranking_stage(const Engine& engine, Measure m, const CollabGraph& g, SearchMemo& memo,
                              const std::string& out_prefix) {
  RankedStage stage;
  // Done before the clock starts, so creating the folder is not part of the stage's time.
  std::filesystem::create_directories(std::filesystem::path(out_prefix).parent_path());
  stage.usage = measure_stage([&] {
    stage.ranking = rank_with(engine, m, g, memo);
    const std::optional<Failure> unwritten =
        write_result_file(out_prefix + result_suffix(m), stage.ranking, printed_value(m));
    // A failed write does not end the stage: the ranking and its usage are still returned.
    if (unwritten) std::fprintf(stderr, "%s\n", unwritten->message.c_str());  // the comparison of files then fails
  });
  print_stage(ranking_label(engine, m), stage.usage);
  print_counters(engine, m, stage.usage);
  return stage;
}
