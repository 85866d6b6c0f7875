// Any bytes as all three files, split at the first two '|' bytes (actors,
// films, relations; missing parts are empty), then what a run does with them:
// the sample, both rankings with a small k (1 to 3, from the input length),
// each checked against exact scores, and the final table. Then the same graph
// with every search on one worker, where the fast engine must print and write
// the one-by-one engine's bytes.
#include <array>
#include <cstdio>
#include <map>

#include "app/final_table.h"
#include "app/result_file.h"
#include "centrality/closeness.h"
#include "centrality/fast/search_memo.h"
#include "centrality/harmonic.h"
#include "centrality/reference/one_by_one.h"
#include "engine_runs.h"
#include "fuzz_support.h"
#include "graph/collab_graph.h"
#include "graph/input/readers.h"
#include "graph/print_graph.h"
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

// Both rankings' console and files, side by side.
template <class RankCloseness, class RankHarmonic>
std::string outputs_of(RankCloseness rank_closeness, RankHarmonic rank_harmonic) {
  const std::string console = scratch_dir() + "/console.txt", prefix = scratch_dir() + "/out";
  require(std::freopen(console.c_str(), "w", stdout) != nullptr);
  write_ranking_file<ClosenessMeasure>(prefix, rank_closeness(), kPrintedDigits);
  write_ranking_file<HarmonicMeasure>(prefix, rank_harmonic(), kPrintedDigits);
  require(std::freopen("/dev/null", "w", stdout) != nullptr);
  return read_scratch("console.txt") + "|" + read_scratch("out_c.txt") + "|" + read_scratch("out_h.txt");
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
  const std::string fast =
      outputs_of([&] { return closeness(k, graph, memo); }, [&] { return harmonic(k, graph, memo); });
  const std::string one_by_one = outputs_of([&] { return one_by_one::closeness(k, graph, console_setup()); },
                                            [&] { return one_by_one::harmonic(k, graph, console_setup()); });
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
  const Ranking by_closeness = closeness(k, graph);
  write_ranking_file<ClosenessMeasure>(prefix, by_closeness, kPrintedDigits);
  check_ranking(by_closeness, all_closeness_scores(), k, Order::kAscending,
                prefix + ClosenessMeasure::kTraits.file_suffix);
  const Ranking by_harmonic = harmonic(k, graph);
  write_ranking_file<HarmonicMeasure>(prefix, by_harmonic, kPrintedDigits);
  check_ranking(by_harmonic, all_harmonic_scores(), k, Order::kDescending,
                prefix + HarmonicMeasure::kTraits.file_suffix);
  PrintFinalTable(by_closeness, by_harmonic);
  check_same_bytes_as_one_by_one(k);
  return 0;
}
