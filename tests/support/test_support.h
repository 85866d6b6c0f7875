// Fixtures shared by the tests: scratch folders laid out as the program
// expects, loading texts into the store, running the executable, and
// capturing standard output.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "centrality/ranking.h"
#include "graph/collab_graph.h"
#include "reference_checks.h"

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

struct ProgramRun {
  int status;
  std::string out, err;
};

// The executable run in dir's working folder with the arguments (shell text),
// after the shell commands of setup (such as "ulimit -v 100000; "); standard
// output goes to stdout_path (shell text, relative to the working folder) and
// is read back from the default one.
ProgramRun run_program(const ScratchDir& dir, const std::string& arguments,
                       const std::string& stdout_path = "../stdout.txt", const std::string& setup = "");

// Everything fn writes to standard output.
std::string capture_stdout(const std::function<void()>& fn);

// What one ranking run leaves: its ranking, the console text it printed, and
// the result file the program writes from it (made in a scratch folder).
struct RankedOutput {
  Ranking ranking;
  std::string console, file;
};
RankedOutput rank_into_scratch(const std::function<Ranking()>& rank, double (*printed_value)(double));

// The three texts as dir's data files.
void write_graph(const ScratchDir& dir, const GraphText& text);

// Clears the store and loads the three texts; returns what loading printed.
std::string load_texts(const GraphText& text);

// A random graph in file form. Actor identifiers are id_step * (0..actors-1),
// so id_step 12 puts every search on worker 0 and makes a run deterministic.
GraphText random_graph(uint64_t seed, int actors, int films, int relations, int id_step);

// A graph stretched along an era axis, as real casts are: film f takes `cast`
// picks among the actors within `reach` of its place f * actors / films.
GraphText era_graph(uint64_t seed, int actors, int films, int cast, int reach, int id_step);

// A connected graph with no actor outside it: each actor plays in a home film
// picked at random (so most casts hold one-film actors, twins of each other),
// each film after the first also casts an actor of an earlier film, and
// `extra` random relations add more films to some actors. Bounds that count
// unreached actors have no slack here.
GraphText connected_graph(uint64_t seed, int actors, int films, int extra, int id_step);

// The graph with `sub_casts` films more, each casting part of the cast of a
// film before it (one actor, some or all of them, now and then one listed
// twice), and its relation lines reordered: film by film in random order,
// or, when `shuffled`, line by line, so that a film comes before or after
// the films holding its cast in each of its actors' lists.
GraphText with_sub_casts(GraphText text, uint64_t seed, int sub_casts, bool shuffled);

// Level sizes (actors at distance 0, 1, ...) of one plain search over the compact graph.
std::vector<uint64_t> level_sizes(const CollabGraph& g, uint32_t source);

// Each actor's distance from the actor with identifier source, for those it
// reaches, by a plain search over the store's own lists (A and F), with every
// film the compact graph leaves out.
std::map<int32_t, uint32_t> store_distances(int32_t source);

// Checks ranking against the true best k of all_scores (see top_k_mismatch).
void expect_true_top_k(const Ranking& ranking, Ranking all_scores, uint64_t k, Order order);
