// The program's first stages on one graph folder: loading the three files
// into the store, then building the compact graph the searches run on.
#pragma once

#include <string>

#include "centrality/fast/search_memo.h"
#include "graph/collab_graph.h"

// Throws unless the three input files are there: the program reads a missing
// one as empty, and timings of an empty graph would pass for the real thing.
void require_input_files(const std::string& graph_dir);

// Clears the store first, so several graphs can be loaded one after another.
void run_load_stage(const std::string& graph_dir);
// Needs the store loaded; the store must outlive the graph.
CollabGraph run_index_stage();
// What the rankings of the graph share: components, twins, landmarks, levels found.
SearchMemo run_memo_stage(const CollabGraph& g);
