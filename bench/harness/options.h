// The benchmark's command line.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engines.h"
#include "measure.h"

struct Options {
  std::string label;  // the size shown in the report
  std::string graph_dir;  // holds data/data_actor_graph/; run/ and bench/ are written beside it
  std::string mult12_dir;  // the same graph with identifiers times 12, or empty
  const Engine* engine = &kFastEngine;
  bool map_engine = false;  // run the map engine: timed beside the engine, and in the file comparison
  bool igraph = false;
  std::set<std::string> skipped;

  bool runs(const std::string& stage) const { return skipped.count(stage) == 0; }
  std::vector<Measure> measures() const;
};

// Nothing after printing the usage on standard error.
std::optional<Options> parse_options(int argc, char** argv);
