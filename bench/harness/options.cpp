/*
 * Turns the command line into an Options value, or prints the usage and returns nothing. Each
 * argument is tried first as a bare flag and then as an option that takes the next argument as its
 * value. Any unknown name or bad value ends the parse, and the half-filled Options is dropped. The
 * worker count is the exception to this flow: it goes straight into the setting kept by
 * machine.cpp, not into Options.
 */
#include "options.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "app/command/command_line.h"
#include "machine.h"

namespace {

// A stage name passed to Options::runs has to be listed here too, or --skip will reject it.
const std::set<std::string> kSkippable = {"program", "sample", "closeness", "harmonic", "table", "map-timing"};

void print_usage() {
  std::fputs(
      "usage: actors_graph_bench --graph DIR [--label NAME] [--engine fast|one_by_one|map]\n"
      "                          [--skip program,sample,closeness,harmonic,table,map-timing]\n"
      "                          [--map-engine] [--mult12-graph DIR] [--igraph] [--threads N]\n"
      "  DIR holds data/data_actor_graph/ with the three input files.\n"
      "  --map-engine    also run the map engine: timed beside the chosen one on DIR (unless\n"
      "                  map-timing is skipped) and in the file comparison on the x12 graph\n"
      "  --mult12-graph  the same graph with identifiers times 12: engines' result files compared byte for byte\n"
      "  --igraph        also compute every actor's scores with igraph and check our top 100 against them\n"
      "  --threads N     rank with N workers, the program's run too, instead of 12\n",
      stderr);
}

bool add_skipped(Options& o, const std::string& list) {
  std::istringstream stages(list);
  // An empty list runs no round and is accepted, but an empty item, as in "table,,sample", is
  // looked up like a name and rejected.
  for (std::string stage; std::getline(stages, stage, ',');) {
    if (kSkippable.count(stage) == 0) return false;
    o.skipped.insert(stage);
  }
  return true;
}

bool apply_valued(Options& o, std::string_view name, const std::string& value) {
  if (name == "--skip") return add_skipped(o, value);
  if (name == "--threads") {
    // atoi gives 0 for text without a leading number, so the range test below rejects that as
    // well.
    const int workers = std::atoi(value.c_str());
    if (workers < 1 || workers > kMostWorkers) return false;
    use_bench_workers(workers);
    return true;
  }
  if (name == "--engine") {
    // An unknown name leaves the engine null, but the false returned here makes parse_options drop
    // the whole value, so callers never see it.
    o.engine = find_engine(value);
    return o.engine != nullptr;
  }
  std::string* const field = name == "--graph"          ? &o.graph_dir
                             : name == "--label"        ? &o.label
                             : name == "--mult12-graph" ? &o.mult12_dir
                                                        : nullptr;
  if (field == nullptr) return false;
  *field = value;
  return true;
}

// False means only that the name isn't a flag; the caller then tries it as a valued option.
bool apply_flag(Options& o, std::string_view name) {
  bool* const flag = name == "--map-engine" ? &o.map_engine : name == "--igraph" ? &o.igraph : nullptr;
  if (flag == nullptr) return false;
  *flag = true;
  return true;
}

}  // namespace

std::vector<Measure> Options::measures() const {
  std::vector<Measure> chosen;
  for (Measure m : kMeasures)
    if (runs(measure_name(m))) chosen.push_back(m);
  return chosen;
}

std::optional<Options> parse_options(int argc, char** argv) {
  Options o;
  bool valid = true;
  for (int i = 1; i < argc && valid; ++i) {
    if (apply_flag(o, argv[i])) continue;
    // A valued option in last place has nothing after it and is invalid. For "--igraph --graph d",
    // i = 1 is a flag, i = 2 takes argv[3] as its value, and the extra step below keeps d from
    // being read as an option.
    valid = i + 1 < argc && apply_valued(o, argv[i], argv[i + 1]);
    ++i;
  }
  if (!valid || o.graph_dir.empty()) {
    print_usage();
    return std::nullopt;
  }
  if (o.label.empty()) o.label = o.graph_dir;
  return o;
}
