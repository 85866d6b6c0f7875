// Any bytes as all three files, split at the first two '|' bytes (actors,
// films, relations; missing parts are empty), then what a run does with them:
// the sample, both rankings with a small k (1 to 3, from the input length),
// each checked against exact scores, and the final table. Then the same graph
// with every search on one worker, where the fast engine must print and write
// the one-by-one engine's bytes.
#include <array>
#include <cstdio>
#include <map>
#include <type_traits>

#include "app/files/result_file.h"
#include "app/final_table.h"
#include "centrality/fast/search_memo.h"
#include "console/print_graph.h"
#include "engine_runs.h"
#include "fuzz_support.h"
#include "graph/collab_graph.h"
#include "graph/input/readers.h"
#include "reference_checks.h"

namespace {

std::array<std::string_view, 3> split_in_three(std::string_view bytes) {
  std::array<std::string_view, 3> parts;
  for (size_t i = 0; i < 2; ++i) {
    const size_t bar = bytes.find('|');
    parts[i] = bytes.substr(0, bar);
    bytes = bar == std::string_view::npos ? std::string_view() : bytes.substr(bar + 1);
  }
  parts[2] = bytes;
  return parts;
}

// The store's graph as the three files, with actor i (in identifier order)
// renamed 12 * i, so every search of a ranking runs on worker 0, in order.
std::array<std::string, 3> on_one_worker() {
  std::array<std::string, 3> files;
  std::map<int32_t, int32_t> renamed;
  for (const auto& [id, actor] : A) {
    const auto new_id = static_cast<int32_t>(12 * renamed.size());
    renamed[id] = new_id;
    files[0] += std::to_string(new_id) + "\t" + std::string(actor.name) + "\n";
  }
  for (const auto& [id, film] : F) files[1] += std::to_string(id) + "\t" + std::string(film.title) + "\n";
  for (const auto& [id, actor] : A) {
    for (int32_t film : actor.films) files[2] += std::to_string(film) + "\t" + std::to_string(renamed[id]) + "\n";
  }
  return files;
}

// Every ranking's console and files, side by side, as rank.template operator()<Measure>() ranks them.
template <class Rank>
std::string outputs_of(Rank rank) {
  const std::string console = scratch_dir() + "/console.txt", prefix = scratch_dir() + "/out";
  require(std::freopen(console.c_str(), "w", stdout) != nullptr);
  for_each_measure(ProgramMeasures{}, [&]<class Measure, size_t>() {
    require(!write_ranking_file<Measure>(prefix, rank.template operator()<Measure>(), kPrintedDigits));
  });
  require(std::freopen("/dev/null", "w", stdout) != nullptr);
  std::string outputs = read_scratch("console.txt");
  for (const std::string& name : result_paths("out")) outputs += "|" + read_scratch(name);
  return outputs;
}

// The scores of plain full searches, by each measure's formula written plainly.
template <class Measure>
Ranking plain_scores() {
  if constexpr (std::is_same_v<Measure, ClosenessMeasure>) return all_closeness_scores();
  if constexpr (std::is_same_v<Measure, HarmonicMeasure>) return all_harmonic_scores();
}

void check_same_bytes_as_one_by_one(uint64_t k) {
  const std::array<std::string, 3> files = on_one_worker();
  load_and_check([&] {
    ReadActors(write_scratch(kActorsFile, files[0]));
    ReadFilms(write_scratch(kFilmsFile, files[1]));
    ReadRelations(write_scratch(kRelationsFile, files[2]));
  });
  const CollabGraph graph = CollabGraph::from_store();
  SearchMemo memo(graph);
  const std::string fast = outputs_of([&]<class Measure>() { return fast_ranking<Measure>(k, graph, memo); });
  const std::string one_by_one = outputs_of([&]<class Measure>() { return one_by_one_ranking<Measure>(k, graph); });
  require(fast == one_by_one);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::array<std::string_view, 3> parts = split_in_three(bytes_of(data, size));
  load_and_check([&] {
    ReadActors(write_scratch(kActorsFile, parts[0]));
    ReadFilms(write_scratch(kFilmsFile, parts[1]));
    ReadRelations(write_scratch(kRelationsFile, parts[2]));
  });
  PrintGraph(3);
  const uint64_t k = 1 + size % 3;
  const std::string prefix = scratch_dir() + "/out";
  const CollabGraph graph = CollabGraph::from_store();
  ProgramRankings rankings;
  for_each_measure(ProgramMeasures{}, [&]<class Measure, size_t i>() {
    rankings[i] = fast_ranking<Measure>(k, graph);
    require(!write_ranking_file<Measure>(prefix, rankings[i], kPrintedDigits));
    check_ranking(rankings[i], plain_scores<Measure>(), k, Measure::kTraits.order, result_paths(prefix)[i]);
  });
  PrintFinalTable(rankings);
  check_same_bytes_as_one_by_one(k);
  return 0;
}
