/*
 * Gives tests scratch folders, a loaded store, captured output and generated graphs. A graph text
 * goes from a generator to load_texts, which writes it as data files, clears the global store and
 * runs the loaders from the run folder, after which rankings and searches work on that store. The
 * working folder, standard output and the store belong to the whole process, so these helpers must
 * not run side by side in one process. Each generator seeds its own random engine, so equal
 * arguments give equal texts.
 */
#include "test_support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "app/files/result_file.h"
#include "graph/input/readers.h"
#include "graph/plain_bfs.h"
#include "graph/store.h"

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
  std::string pattern = (fs::temp_directory_path() / "actors_graph_test_XXXXXX").string();
  // mkdtemp overwrites the X characters of pattern in place, so it needs a writable buffer and not
  // a literal.
  root_ = mkdtemp(pattern.data());
  data_ = root_ + "/data/data_actor_graph";
  run_ = root_ + "/run";
  fs::create_directories(data_);
  fs::create_directories(run_);
}

ScratchDir::~ScratchDir() {
  // The error_code overload reports a failed removal without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void ScratchDir::write_data(const std::string& file_name, const std::string& text) const {
  std::ofstream(data_path(file_name), std::ios::binary) << text;
}

std::string ScratchDir::data_path(const std::string& file_name) const { return data_ + "/" + file_name; }

InDir::InDir(const std::string& path) : previous_(fs::current_path().string()) { fs::current_path(path); }
InDir::~InDir() { fs::current_path(previous_); }

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ProgramRun run_program(const ScratchDir& dir, const std::string& arguments, const std::string& stdout_path,
                       const std::string& setup) {
  // The redirections resolve after the cd, so ../stderr.txt lands in the scratch root, where it is
  // read back below. The setup text goes in front of the quoted executable unquoted, so it has to
  // bring its own separator.
  const std::string command = "cd '" + dir.run_dir() + "' && " + setup + "'" ACTORS_GRAPH_EXE "' " + arguments + " > " +
                              stdout_path + " 2> ../stderr.txt";
  const int status = std::system(command.c_str());
  return {WEXITSTATUS(status), read_file(dir.root() + "/stdout.txt"), read_file(dir.root() + "/stderr.txt")};
}

std::string capture_stdout(const std::function<void()>& fn) {
  // Text still buffered from earlier output would otherwise be flushed into the capture. The flush
  // after fn does the same for its last output, before the capture ends.
  std::fflush(stdout);
  testing::internal::CaptureStdout();
  fn();
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

RankedOutput rank_into_scratch(const std::function<Ranking()>& rank, double (*printed_value)(double)) {
  ScratchDir dir;
  RankedOutput out;
  out.console = capture_stdout([&] { out.ranking = rank(); });
  const std::string path = dir.root() + "/result.txt";
  EXPECT_FALSE(write_result_file(path, out.ranking, printed_value));
  out.file = read_file(path);
  return out;
}

void write_graph(const ScratchDir& dir, const GraphText& text) {
  dir.write_data(kActorsFile, text.actors);
  dir.write_data(kFilmsFile, text.films);
  dir.write_data(kRelationsFile, text.relations);
}

std::string load_texts(const GraphText& text) {
  ScratchDir dir;
  write_graph(dir, text);
  ClearStore();
  // Declared after dir, so it is destroyed first: the process leaves the scratch folder before
  // that folder is removed.
  InDir in_run(dir.run_dir());
  return capture_stdout([] {
    DataRead();
    BuildGraph();
  });
}

namespace {

// Actors id_step * (0..actors-1) and films 0..films-1, with no relations yet.
GraphText names_only(int actors, int films, int id_step) {
  GraphText text;
  for (int a = 0; a < actors; ++a) text.actors += std::to_string(a * id_step) + "\tActor " + std::to_string(a) + "\n";
  for (int f = 0; f < films; ++f) text.films += std::to_string(f) + "\tFilm " + std::to_string(f) + "\n";
  return text;
}

}  // namespace

GraphText random_graph(uint64_t seed, int actors, int films, int relations, int id_step) {
  std::mt19937_64 rng(seed);
  GraphText text = names_only(actors, films, id_step);
  for (int r = 0; r < relations; ++r) {
    // Squaring skews both picks, so a few actors and films collect many links.
    const auto skewed = [&](int count) {
      // With count 100, a draw of 0.5 gives 25, so half of the picks fall in the first quarter of
      // the range.
      const double u = std::uniform_real_distribution<double>(0, 1)(rng);
      return static_cast<int>(u * u * count);
    };
    text.relations += std::to_string(skewed(films)) + "\t" + std::to_string(skewed(actors) * id_step) + "\n";
  }
  return text;
}

GraphText era_graph(uint64_t seed, int actors, int films, int cast, int reach, int id_step) {
  std::mt19937_64 rng(seed);
  GraphText text = names_only(actors, films, id_step);
  for (int f = 0; f < films; ++f) {
    // The product is taken in 64 bits, as f * actors can exceed an int. With 100 actors and 10
    // films, film 3 has place 30, and a reach of 5 picks from actors 25 to 35.
    const int place = static_cast<int>(int64_t{f} * actors / films);
    std::uniform_int_distribution<int> pick(std::max(0, place - reach), std::min(actors - 1, place + reach));
    for (int i = 0; i < cast; ++i)
      text.relations += std::to_string(f) + "\t" + std::to_string(pick(rng) * id_step) + "\n";
  }
  return text;
}

GraphText connected_graph(uint64_t seed, int actors, int films, int extra, int id_step) {
  std::mt19937_64 rng(seed);
  GraphText text = names_only(actors, films, id_step);
  const auto relation = [&](int film, int actor) {
    text.relations += std::to_string(film) + "\t" + std::to_string(actor * id_step) + "\n";
  };
  std::vector<int> home(actors);
  for (int a = 0; a < actors; ++a) {
    // Actor 0 is fixed in film 0, so that film has a cast and earlier_cast can start with a
    // member.
    home[a] = a == 0 ? 0 : static_cast<int>(rng() % films);
    relation(home[a], a);
  }
  std::vector<int> earlier_cast{0};  // actors whose home film comes before the film at hand
  std::vector<std::vector<int>> cast_of(films);
  for (int a = 1; a < actors; ++a) cast_of[home[a]].push_back(a);
  for (int f = 1; f < films; ++f) {
    earlier_cast.insert(earlier_cast.end(), cast_of[f - 1].begin(), cast_of[f - 1].end());
    // The cast of film f - 1 was added just above, so this actor already plays in a film before f.
    // Each film is thus tied to an earlier one, which by induction links them all to film 0.
    relation(f, earlier_cast[rng() % earlier_cast.size()]);
  }
  for (int r = 0; r < extra; ++r) relation(static_cast<int>(rng() % films), static_cast<int>(rng() % actors));
  return text;
}

GraphText with_sub_casts(GraphText text, uint64_t seed, int sub_casts, bool shuffled) {
  std::mt19937_64 rng(seed);
  struct Line {
    int film, actor;
  };
  std::vector<Line> lines;
  std::istringstream relations(text.relations);
  for (Line line; relations >> line.film >> line.actor;) lines.push_back(line);
  std::map<int, std::vector<int>> cast;  // each actor once
  for (const Line& line : lines) {
    std::vector<int>& actors = cast[line.film];
    // Repeated relations are dropped here only for choosing sub-casts; lines keeps them.
    if (std::find(actors.begin(), actors.end(), line.actor) == actors.end()) actors.push_back(line.actor);
  }
  int next_film = 0;
  std::istringstream films(text.films);
  // stoi stops at the tab after the identifier, so new films are numbered from one past the
  // largest identifier in use.
  for (std::string film; std::getline(films, film);) next_film = std::max(next_film, std::stoi(film) + 1);
  std::vector<int> holders;
  for (const auto& [film, actors] : cast) holders.push_back(film);
  for (int i = 0; i < sub_casts && !holders.empty(); ++i) {
    std::vector<int> part = cast[holders[rng() % holders.size()]];
    std::shuffle(part.begin(), part.end(), rng);
    // Keeps 1 to all of the shuffled actors, never none, so part[0] below exists.
    part.resize(1 + rng() % part.size());
    const int film = next_film++;
    text.films += std::to_string(film) + "\tSub " + std::to_string(film) + "\n";
    for (int actor : part) lines.push_back({film, actor});
    // About one new film in four lists its first actor twice.
    if (rng() % 4 == 0) lines.push_back({film, part[0]});
    cast[film] = part;
    // The new film can be picked as a source in later rounds, so sub-casts may nest.
    holders.push_back(film);
  }
  if (shuffled) {
    std::shuffle(lines.begin(), lines.end(), rng);
  } else {
    std::shuffle(holders.begin(), holders.end(), rng);
    // Grouping keeps the order of lines within a film, while the shuffled holders set the order of
    // films. Each film with a line is in holders, so no line is lost.
    std::map<int, std::vector<Line>> by_film;
    for (const Line& line : lines) by_film[line.film].push_back(line);
    lines.clear();
    for (int film : holders) lines.insert(lines.end(), by_film[film].begin(), by_film[film].end());
  }
  text.relations.clear();
  for (const Line& line : lines) text.relations += std::to_string(line.film) + "\t" + std::to_string(line.actor) + "\n";
  return text;
}

std::vector<uint64_t> level_sizes(const CollabGraph& g, uint32_t source) {
  PlainBfs bfs(g);
  bfs.reach_from(std::span(&source, 1));
  return bfs.level_sizes();
}

std::map<int32_t, uint32_t> store_distances(int32_t source) {
  std::map<int32_t, uint32_t> distance{{source, 0}};
  std::deque<int32_t> queue{source};
  for (; !queue.empty(); queue.pop_front()) {
    for (int32_t film : A.at(queue.front()).films) {
      for (int32_t actor : F.at(film).actors) {
        // emplace succeeds only the first time an actor is met. The queue runs in order of
        // distance, so that first value is the shortest, and repeated mentions or the actor itself
        // are not queued again.
        if (distance.emplace(actor, distance.at(queue.front()) + 1).second) queue.push_back(actor);
      }
    }
  }
  return distance;
}

void expect_true_top_k(const Ranking& ranking, Ranking all_scores, uint64_t k, Order order) {
  EXPECT_EQ(top_k_mismatch(ranking, std::move(all_scores), k, order), "");
}
