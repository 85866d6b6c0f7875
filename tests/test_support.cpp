/*
 * Gives the tests a loaded graph to work on and exact answers to compare with. load_texts writes a
 * graph's texts into a temporary folder, makes the run folder there current and fills the store,
 * whose maps A and F are global. The score functions then run one full breadth-first search per
 * scored actor over those maps, so they need a loaded store, and expect_true_top_k holds a ranking
 * against such scores. Each load clears the store first, because nothing else here separates one
 * graph from the next.
 */
#include "test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <unordered_set>

#include "graph/readers.h"
#include "graph/store.h"

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
  std::string pattern = (fs::temp_directory_path() / "actors_graph_test_XXXXXX").string();
  // mkdtemp replaces the six X characters in place, hence the writable pattern, and creates a
  // folder with a unique name.
  root_ = mkdtemp(pattern.data());
  data_ = root_ + "/data/data_actor_graph";
  run_ = root_ + "/run";
  fs::create_directories(data_);
  fs::create_directories(run_);
}

ScratchDir::~ScratchDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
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

std::string capture_stdout(const std::function<void()>& fn) {
  std::fflush(stdout);
  testing::internal::CaptureStdout();
  fn();
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

std::string load_texts(const GraphText& text) {
  ScratchDir dir;
  dir.write_data("Attori.txt", text.actors);
  dir.write_data("FilmFiltrati.txt", text.films);
  dir.write_data("Relazioni.txt", text.relations);
  ClearStore();
  // Declared after dir and so destroyed before it: the old working folder is back before the
  // scratch folder is removed.
  InDir in_run(dir.run_dir());
  return capture_stdout([] {
    DataRead();
    BuildGraph();
  });
}

GraphText random_graph(uint64_t seed, int actors, int films, int relations, int id_step) {
  std::mt19937_64 rng(seed);
  GraphText text;
  for (int a = 0; a < actors; ++a) text.actors += std::to_string(a * id_step) + "\tActor " + std::to_string(a) + "\n";
  for (int f = 0; f < films; ++f) text.films += std::to_string(f) + "\tFilm " + std::to_string(f) + "\n";
  for (int r = 0; r < relations; ++r) {
    // Squaring skews both picks, so a few actors and films collect many links.
    const auto skewed = [&](int count) {
      const double u = std::uniform_real_distribution<double>(0, 1)(rng);
      // With count 100, u = 0.5 gives 25, so about half the picks land in the first quarter. Picks
      // are independent, so a pair can come up twice.
      return static_cast<int>(u * u * count);
    };
    text.relations += std::to_string(skewed(films)) + "\t" + std::to_string(skewed(actors) * id_step) + "\n";
  }
  return text;
}

namespace {

// Full breadth-first search over the store; calls visit(distance) per actor
// reached, source included, in queue order.
template <class Visit>
void full_search(int32_t source, Visit visit) {
  std::unordered_set<int32_t> seen{source};
  std::deque<std::pair<int32_t, int32_t>> queue{{source, 0}};
  while (!queue.empty()) {
    const auto [u, d] = queue.front();
    queue.pop_front();
    visit(d);
    for (int32_t film : A.at(u).films) {
      for (int32_t v : F.at(film).actors) {
        // Marking actors when they are queued lets each in once, at its shortest distance, since
        // the queue runs in order of distance.
        if (!seen.insert(v).second) continue;
        queue.emplace_back(v, d + 1);
      }
    }
  }
}

// Actors with negative identifiers get no score, yet searches still pass through them and count
// them.
template <class Score>
Ranking scores_of_rankable(Score score) {
  Ranking all;
  for (const auto& [id, actor] : A) {
    if (id >= 0) all.emplace_back(id, score(id));
  }
  return all;
}

}  // namespace

Ranking all_closeness_scores() {
  return scores_of_rankable([](int32_t id) {
    int64_t reached = 0, distance_sum = 0;
    full_search(id, [&](int32_t d) {
      ++reached;
      distance_sum += d;
    });
    // Only the source was reached, so the division below would be by zero; infinity stands for the
    // worst farness.
    if (reached == 1) return std::numeric_limits<double>::infinity();
    const double others = static_cast<double>(reached - 1);
    // With 5 actors stored and two others reached at distances 1 and 2, this is 4 * (1 / 4) * 3 =
    // 3.
    return static_cast<double>(A.size() - 1) * (1.0 / (others * others)) * static_cast<double>(distance_sum);
  });
}

Ranking all_harmonic_scores() {
  return scores_of_rankable([](int32_t id) {
    double sum = 0;
    full_search(id, [&](int32_t d) {
      if (d > 0) sum += 1.0 / d;
    });
    return sum;
  });
}

void expect_true_top_k(const Ranking& ranking, Ranking all_scores, uint64_t k, Order order) {
  // Taken before the sort and the cut below, so that an actor outside the best k can still be
  // looked up.
  std::map<int32_t, double> true_score(all_scores.begin(), all_scores.end());
  std::stable_sort(all_scores.begin(), all_scores.end(),
                   [&](const auto& a, const auto& b) { return beats(order, a.second, b.second); });
  all_scores.resize(std::min<size_t>(k, all_scores.size()));
  // A failed ASSERT returns from this function, so the loop cannot index past the shorter list.
  ASSERT_EQ(ranking.size(), all_scores.size());
  for (size_t r = 0; r < ranking.size(); ++r) {
    EXPECT_EQ(ranking[r].second, all_scores[r].second) << "rank " << r;
    EXPECT_EQ(ranking[r].second, true_score.at(ranking[r].first)) << "actor " << ranking[r].first;
  }
}
