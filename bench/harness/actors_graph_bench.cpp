// actors_graph_bench: the program's stages timed one by one on a generated
// graph, with the reference engine and igraph run beside them when asked.
// The report goes to standard output; the stages' own console goes to /dev/null.
#include <cstdio>
#include <exception>

#include "graph_stages.h"
#include "machine.h"
#include "main_graph_bench.h"
#include "mult12_bench.h"
#include "options.h"
#include "platform/float_mode.h"

namespace {

bool run_bench(const Options& o) {
  require_input_files(o.graph_dir);
  if (!o.mult12_dir.empty()) require_input_files(o.mult12_dir);
  const bool main_ok = bench_main_graph(o);
  const bool mult12_ok = o.mult12_dir.empty() || bench_mult12_graph(o);
  return main_ok && mult12_ok;
}

}  // namespace

int main(int argc, char** argv) {
  use_flush_to_zero();  // as the program's own entry point does
  const auto options = parse_options(argc, argv);
  if (!options) return 2;
  try {
    const bool ok = run_bench(*options);
    std::printf("\nbench %s: %s (%s)\n", options->label.c_str(), ok ? "every check passed" : "FAILED",
                load_text().c_str());
    return ok ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "actors_graph_bench: %s\n", error.what());
    return 3;
  }
}
