// Any bytes as all three files, split at the first two '|' bytes (actors,
// films, relations; missing parts are empty), then what a run does with them:
// the sample, both rankings with a small k (1 to 3, from the input length),
// each checked against exact scores, and the final table.
#include <array>

#include "app/final_table.h"
#include "centrality/closeness.h"
#include "centrality/harmonic.h"
#include "fuzz_support.h"
#include "graph/collab_graph.h"
#include "graph/print_graph.h"
#include "graph/readers.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::array<std::string_view, 3> parts = split_in_three(bytes_of(data, size));
  load_and_check([&] {
    ReadActors(write_scratch("Attori.txt", parts[0]));
    ReadFilms(write_scratch("FilmFiltrati.txt", parts[1]));
    ReadRelations(write_scratch("Relazioni.txt", parts[2]));
  });
  PrintGraph(3);
  const uint64_t k = 1 + size % 3;
  outputFn = scratch_dir() + "/out";
  const CollabGraph graph = CollabGraph::from_store();
  const Ranking by_closeness = closeness(k, graph);
  check_ranking(by_closeness, all_closeness_scores(), k, Order::kAscending, outputFn + "_c.txt");
  const Ranking by_harmonic = harmonic(k, graph);
  check_ranking(by_harmonic, all_harmonic_scores(), k, Order::kDescending, outputFn + "_h.txt");
  PrintFinalTable(by_closeness, by_harmonic);
  return 0;
}
