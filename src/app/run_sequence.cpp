#include "app/run_sequence.h"

#include <cstdio>

#include "app/final_table.h"
#include "centrality/closeness.h"
#include "centrality/harmonic.h"
#include "centrality/result_file.h"
#include "graph/collab_graph.h"
#include "graph/print_graph.h"
#include "graph/readers.h"
#include "graph/store.h"

namespace {

constexpr uint64_t kSampleActors = 3;
constexpr uint64_t kRankingLength = 100;

void print_counts() {
  std::printf("Numero film: %zu\n", F.size());
  std::fflush(stdout);
  std::printf("Numero attori: %zu\n", A.size());
  std::fflush(stdout);
}

void print_banner() {
  std::fputs("Grafo, grafo delle mie brame... chi \xC3\xA8 il pi\xC3\xB9 centrale del reame?\n\n", stdout);
  std::fflush(stdout);
}

}  // namespace

int RunSequence(int argc, char** argv) {
  if (argc != 2) {
    std::printf("Usage: %s OUTPUT_FILE_NAME\n", argc > 0 ? argv[0] : "actors_graph");
    std::fflush(stdout);
    return 1;
  }
  outputFn = argv[1];
  DataRead();
  BuildGraph();
  print_counts();
  PrintGraph(kSampleActors);
  print_banner();
  const CollabGraph graph = CollabGraph::from_store();
  const Ranking by_closeness = closeness(kRankingLength, graph);
  const Ranking by_harmonic = harmonic(kRankingLength, graph);
  PrintFinalTable(by_closeness, by_harmonic);
  return unwrittenResultFiles == 0 ? 0 : 2;
}
