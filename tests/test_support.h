// Fixtures shared by the tests: scratch folders laid out as the program
// expects, loading texts into the store, and capturing standard output.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "centrality/ranking.h"

// DIR/data/data_actor_graph/ for the three files and DIR/run as the working
// folder, so the fixed relative input paths resolve. Removed on destruction.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  void write_data(const std::string& file_name, const std::string& text) const;
  std::string data_path(const std::string& file_name) const;
  const std::string& run_dir() const { return run_; }
  const std::string& root() const { return root_; }

 private:
  std::string root_, data_, run_;
};

// Changes the working folder for its lifetime.
class InDir {
 public:
  explicit InDir(const std::string& path);
  ~InDir();

 private:
  std::string previous_;
};

struct GraphText {
  std::string actors, films, relations;
};

std::string read_file(const std::string& path);

// Everything fn writes to standard output.
std::string capture_stdout(const std::function<void()>& fn);

// Clears the store and loads the three texts; returns what loading printed.
std::string load_texts(const GraphText& text);

// A random graph in file form. Actor identifiers are id_step * (0..actors-1),
// so id_step 12 puts every search on worker 0 and makes a run deterministic.
GraphText random_graph(uint64_t seed, int actors, int films, int relations, int id_step);

// Exact scores of every rankable actor by plain full searches over the store,
// with no pruning: (identifier, farness) and (identifier, harmonic sum).
Ranking all_closeness_scores();
Ranking all_harmonic_scores();

// Checks ranking against the true best k of all_scores, ties aside: the same
// scores in order, and every ranked actor holding its own true score.
void expect_true_top_k(const Ranking& ranking, Ranking all_scores, uint64_t k, Order order);
