// The films the compact graph leaves out, and what it must keep without them:
// every search meeting the same actors, at the same distances, in the same
// order as a search over the store's own lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <span>

#include "graph/collab_graph.h"
#include "graph/plain_bfs.h"
#include "graph/store.h"
#include "test_support.h"

namespace {

// Each film's cast as sorted actor identifiers, the films in sorted order.
std::vector<std::vector<int32_t>> casts_of(const CollabGraph& g) {
  std::vector<std::vector<int32_t>> casts;
  for (uint32_t film = 0; film < g.num_films(); ++film) {
    std::set<int32_t> ids;
    for (uint32_t actor : g.actors_of(film)) ids.insert(g.actor_id(actor));
    casts.emplace_back(ids.begin(), ids.end());
  }
  std::sort(casts.begin(), casts.end());
  return casts;
}

// One line per relation, in this order: each actor's films come in the order
// of its lines. Actor 21 has no film.
TEST(ContainedCasts, LeavesOutTheFilmsHeldEarlierInEveryActorsList) {
  GraphText text;
  for (int id = 1; id <= 21; ++id) text.actors += std::to_string(id) + "\ta" + std::to_string(id) + "\n";
  for (int id = 1; id <= 18; ++id) text.films += std::to_string(id) + "\tf" + std::to_string(id) + "\n";
  const std::vector<std::pair<int, int>> lines =
      {
          {1, 1},   {1, 2},   {2, 2},   {2, 1},  // 2 repeats 1's cast after it: out
          {3, 3},   {4, 4},   {4, 3},   {3, 4},  // 3 and 4 equal, each first for one actor: kept
          {5, 5},   {5, 6},   {5, 7},   {6, 5},   {6, 5},   {6, 6},  // 6 inside 5, its actor 5 twice: out
          {8, 8},   {8, 10},  {9, 9},   {9, 11},  {7, 8},   {7, 9},
          {8, 9},   {9, 8},  // 7 inside 8 for actor 8, 9 for 9: out
          {10, 12}, {10, 13}, {10, 14}, {10, 15}, {11, 12}, {11, 13},
          {11, 14}, {12, 12}, {12, 13},  // a chain: 11, 12 out
          {13, 16}, {13, 17}, {14, 16}, {14, 17}, {14, 18},  // 13 inside 14, but first: kept
          {15, 19}, {16, 19}, {16, 20}, {17, 19},  // 15 first, 17 after: 17 out
      };  // 18 has no actor: out
  for (const auto& [film, actor] : lines) text.relations += std::to_string(film) + "\t" + std::to_string(actor) + "\n";
  load_texts(text);
  const CollabGraph g = CollabGraph::from_store();
  const std::vector<std::vector<int32_t>> kept = {{1, 2},       {3, 4},     {3, 4},           {5, 6, 7},
                                                  {8, 9, 10},   {8, 9, 11}, {12, 13, 14, 15}, {16, 17},
                                                  {16, 17, 18}, {19},       {19, 20}};
  EXPECT_EQ(casts_of(g), kept);
  EXPECT_EQ(F.size(), 18u);  // the store keeps every film
  // Two films or more left: 3, 4, 8, 9, 16, 17, 19; the others of one film
  // (1, 2, 5, 6, 12, 13 and 14 lost the others) or none (21).
  EXPECT_EQ(g.num_linking_actors(), 7u);
  uint64_t one_film = 0;
  for (uint32_t film = 0; film < g.num_films(); ++film) one_film += g.one_film_cast(film);
  EXPECT_EQ(one_film, 13u);
  EXPECT_TRUE(g.films_of(g.num_actors() - 1).empty());
}

// How many of the casts are inside another of them.
size_t kept_inside_another(const std::vector<std::vector<int32_t>>& casts) {
  size_t inside = 0;
  for (size_t i = 0; i < casts.size(); ++i) {
    for (size_t j = 0; j < casts.size(); ++j) {
      if (i != j && std::includes(casts[j].begin(), casts[j].end(), casts[i].begin(), casts[i].end())) {
        ++inside;
        break;
      }
    }
  }
  return inside;
}

struct Met {
  int32_t id;
  uint32_t distance;
  bool operator==(const Met&) const = default;
};

// A search over the store's lists, taking each film the first time one of its
// actors is dequeued, as the engine over the maps does.
std::vector<Met> met_in_store(int32_t source) {
  std::vector<Met> met{{source, 0}};
  std::set<int32_t> seen{source}, films_taken;
  for (size_t head = 0; head < met.size(); ++head) {
    for (int32_t film : A.at(met[head].id).films) {
      if (!films_taken.insert(film).second) continue;
      for (int32_t actor : F.at(film).actors) {
        if (seen.insert(actor).second) met.push_back({actor, met[head].distance + 1});
      }
    }
  }
  return met;
}

std::vector<Met> met_in_compact_graph(const CollabGraph& g, uint32_t source) {
  PlainBfs bfs(g);
  bfs.reach_from(std::span(&source, 1));
  std::vector<Met> met;
  for (uint32_t actor : bfs.order()) met.push_back({g.actor_id(actor), bfs.distance()[actor]});
  return met;
}

// Graphs full of casts inside other casts, their lines film by film or at
// random, so that many films are left out and others, inside a film that
// comes later in some actor's list, are kept.
TEST(ContainedCasts, EverySearchMeetsTheSameActorsInTheSameOrder) {
  for (const bool shuffled : {false, true}) {
    for (const GraphText& base : {era_graph(51, 300, 80, 6, 20, 1), connected_graph(52, 250, 50, 40, 1)}) {
      load_texts(with_sub_casts(base, 53, 120, shuffled));
      const CollabGraph g = CollabGraph::from_store();
      EXPECT_GT(F.size() - g.num_films(), 40u) << "expected many films left out";
      EXPECT_GT(kept_inside_another(casts_of(g)), 5u) << "expected casts kept for coming first";
      for (uint32_t source = 0; source < g.num_actors(); ++source) {
        ASSERT_EQ(met_in_compact_graph(g, source), met_in_store(g.actor_id(source))) << "source " << g.actor_id(source);
      }
    }
  }
}

}  // namespace
