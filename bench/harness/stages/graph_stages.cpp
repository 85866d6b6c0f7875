/*
 * Wraps the steps that prepare a graph for ranking as timed stages, each followed by details of
 * what it produced. Loading fills the global store A and F, indexing reads that store, and the
 * memo is built from the index, so they have to run in that order. Results are made inside the
 * timed lambda and moved out to the caller. Details are printed after the timing ends, because
 * measure_stage silences standard output while a stage runs.
 */
#include "graph_stages.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "core_chains.h"
#include "graph/input/readers.h"
#include "graph/store.h"
#include "machine.h"
#include "report.h"
#include "stage_meter.h"

namespace {

uint64_t relation_count() {
  uint64_t relations = 0;
  // Counted from the actors' side only, so a relation isn't counted again from its film.
  for (const auto& [id, actor] : A) relations += actor.films.size();
  return relations;
}

std::string input_path(const std::string& graph_dir, const std::string& file) {
  return graph_dir + "/data/data_actor_graph/" + file;
}

}  // namespace

// Meant to run before any stage: a missing file then ends the run at once, not after minutes of
// work.
void require_input_files(const std::string& graph_dir) {
  for (const std::string& file : {kActorsFile, kFilmsFile, kRelationsFile})
    if (!std::filesystem::is_regular_file(input_path(graph_dir, file)))
      throw std::runtime_error("no file " + input_path(graph_dir, file));
}

// Timings of a partly read graph would pass for the real thing.
void run_load_stage(const std::string& graph_dir) {
  ReadReport loading;
  print_stage("load", measure_stage([&] {
                // Starts from an empty store, so a second load doesn't add to the graph of the
                // first.
                ClearStore();
                loading = ReadActors(input_path(graph_dir, kActorsFile));
                loading += ReadFilms(input_path(graph_dir, kFilmsFile));
                loading += ReadRelations(input_path(graph_dir, kRelationsFile));
              }));
  // The three reads share one report through +=, so a single unread file is enough to stop here.
  if (!loading.unread.empty()) throw std::runtime_error("cannot read the graph in " + graph_dir);
  print_detail(std::to_string(A.size()) + " actors, " + std::to_string(F.size()) + " films, " +
               std::to_string(relation_count()) + " relations kept");
  print_detail("searches in parallel: " + std::to_string(parallel_width()) + " = min(usable cores " +
               std::to_string(usable_cores()) + ", workers with sources " + std::to_string(busy_workers()) +
               "); the per-worker rates divide by it");
}

CollabGraph run_index_stage() {
  // Empty until the stage runs, which lets the graph be built inside the lambda and still be there
  // after it.
  std::optional<CollabGraph> graph;
  print_stage("index (compact graph)", measure_stage([&] { graph.emplace(CollabGraph::from_store()); }));
  // The store still holds every film, so the difference is what the compact graph dropped.
  print_detail(std::to_string(F.size() - graph->num_films()) + " films left out of the searches: they add no path");
  // *graph is an lvalue, so without the move the whole graph would be copied on return.
  return std::move(*graph);
}

SearchMemo run_memo_stage(const CollabGraph& g) {
  std::optional<SearchMemo> memo;
  print_stage("search memo (components, twins, landmarks, linking graph)", measure_stage([&] { memo.emplace(g); }));
  const LinkingGraph& linking = memo->linking_graph();
  print_detail("the multi-source search walks " + std::to_string(linking.num_actors()) + " actors, " +
               std::to_string(linking.num_films()) + " films and " + std::to_string(linking.num_relations()) +
               " relations of the compact graph's " + std::to_string(g.num_actors()) + ", " +
               std::to_string(g.num_films()) + " and " + std::to_string(g.num_relations()));
  print_detail(std::to_string(memo->class_count()) + " classes of twins (actors of exactly the same films)");
  // Widened before the addition, so the sum is taken in 64 bits.
  const uint64_t vertices = uint64_t{linking.num_actors()} + linking.num_films();
  print_detail("its core keeps " + std::to_string(vertices - memo->peeled_trees().num_peeled()) + " of those " +
               std::to_string(vertices) + " actors and films; the others hang in trees from " +
               std::to_string(memo->num_roots()) + " roots, whose sources are derived");
  // Walking the chains happens outside measure_stage, so its cost doesn't enter the memo's timing.
  print_detail(core_chains_text(core_chains(linking, memo->peeled_trees())));
  return std::move(*memo);
}
