/*
 * Runs the benchmark of one graph from start to end and reports each step. The stages depend on
 * each other in order: loading fills the global store, the compact graph is built from that store,
 * the memo from the compact graph, and the rankings use both. The rankings are kept by measure,
 * and the final table, the map engine's timing and the igraph check all read them from there. A
 * failed check doesn't stop the run; it only turns the final result false.
 */
#include "main_graph_bench.h"

#include <map>

#include "app/final_table.h"
#include "app/run_sequence.h"
#include "console/print_graph.h"
#include "graph_stages.h"
#include "igraph_peer.h"
#include "machine.h"
#include "peer_check.h"
#include "program_run.h"
#include "ranking_stage.h"
#include "report.h"

namespace {

using Rankings = std::map<Measure, RankedStage>;

// A skipped measure yields an empty ranking, so the final table can still fill its slot for every
// measure.
Ranking ranking_of(const Rankings& ours, Measure m) {
  const auto it = ours.find(m);
  return it == ours.end() ? Ranking{} : it->second.ranking;
}

void run_console_stages_before(const Options& o) {
  if (o.runs("sample")) print_stage("sample dump", measure_stage([] { PrintGraph(kSampleActors); }));
}

void run_console_stages_after(const Options& o, const Rankings& ours) {
  if (!o.runs("table")) return;
  print_stage("final table", measure_stage([&] {
                ProgramRankings rankings;
                for (Measure m : kMeasures) rankings[static_cast<size_t>(m)] = ranking_of(ours, m);
                PrintFinalTable(rankings);
              }));
}

void compare_with_map_engine(const Options& o, const Rankings& ours, const CollabGraph& g, SearchMemo& memo) {
  for (const auto& [m, stage] : ours) {
    // Uses the same graph, memo and worker count as the chosen engine's run, so the ratios compare
    // engines only. A ratio above 1 means the map engine took longer.
    const RankedStage on_maps = run_ranking_stage(kMapEngine, m, g, memo, o.graph_dir + "/bench/map");
    print_detail("map / " + o.engine->name + ": wall " + ratio(on_maps.usage.wall_s, stage.usage.wall_s) + ", CPU " +
                 ratio(on_maps.usage.cpu_s, stage.usage.cpu_s) + " (both " + threads_text() + ")");
  }
}

// The two wall times come from different thread counts, which is why the CPU ratio and the threads
// are printed beside them.
bool agrees_with_igraph(const Options& o, Measure m, const RankedStage& ours, const PeerScores& peer,
                        const CollabGraph& g) {
  print_detail(measure_name(m) + " igraph / " + o.engine->name + ": wall " +
               ratio(peer.usage.wall_s, ours.usage.wall_s) + ", CPU " + ratio(peer.usage.cpu_s, ours.usage.cpu_s) +
               "; threads: igraph 1, ours " + threads_text());
  const auto why = peer_disagreement(ours.ranking, peer.by_actor, g, measure_order(m), kRankingLength);
  return print_verdict(measure_name(m) + " top " + std::to_string(kRankingLength) + " vs igraph", !why,
                       why.value_or(""));
}

bool compare_with_igraph(const Options& o, const Rankings& ours, const CollabGraph& g) {
  bool agree = true;
  const bool built = run_igraph_peer(g, o.measures(), [&](Measure m, const PeerScores& peer) {
    // The call stands left of && so that a mismatch in one measure doesn't skip the check of the
    // next. ours.at(m) finds its entry because the rankings were made from the same o.measures()
    // list.
    agree = agrees_with_igraph(o, m, ours.at(m), peer, g) && agree;
  });
  // Without igraph the callback never ran, so agree is still true and the run isn't failed for it.
  if (!built) print_detail("igraph peer: not built (pkg-config found no igraph when the benchmark was configured)");
  return agree;
}

}  // namespace

bool bench_main_graph(const Options& o) {
  print_heading(o.label + " (" + o.graph_dir + "), engine " + o.engine->name + "; " + load_text());
  // First, while the benchmark is still small: a forked child's peak memory
  // starts from what it inherits at fork.
  const bool program_ok = !o.runs("program") || report_program_run(o.graph_dir);
  run_load_stage(o.graph_dir);
  run_console_stages_before(o);
  const CollabGraph g = run_index_stage();
  SearchMemo memo = run_memo_stage(g);
  Rankings ours;
  for (Measure m : o.measures())
    ours.emplace(m, run_ranking_stage(*o.engine, m, g, memo, o.graph_dir + "/bench/" + o.engine->name));
  run_console_stages_after(o, ours);
  // Engines are compared by address, which works because find_engine hands out pointers to the
  // shared engine objects. Timing the map engine against itself would say nothing.
  if (o.map_engine && o.runs("map-timing") && o.engine != &kMapEngine) compare_with_map_engine(o, ours, g, memo);
  const bool peers_agree = !o.igraph || compare_with_igraph(o, ours, g);
  return program_ok && peers_agree;
}
