// The --path answer against a plain search of the store: a chain as long as
// the distance, from the one actor to the other, each step a film of the
// store that both actors beside it play in; "not connected" exactly when the
// search does not reach the other.
#include "app/answers/chain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "graph/store.h"
#include "test_support.h"

namespace {

// Of the films both actors play in, the lowest identifier, or nothing.
std::optional<int32_t> lowest_shared_film(int32_t a, int32_t b) {
  std::optional<int32_t> lowest;
  for (int32_t film : A.at(a).films) {
    const auto cast = F.at(film).actors;
    if (std::find(cast.begin(), cast.end(), b) != cast.end() && (!lowest || film < *lowest)) lowest = film;
  }
  return lowest;
}

// The actor of an "ID<TAB>NAME" line, when it is one of the store's, named so.
std::optional<int32_t> actor_of(const std::string& line) {
  const size_t tab = line.find('\t');
  if (tab == 0 || tab == std::string::npos) return std::nullopt;
  const int32_t id = std::stoi(line.substr(0, tab));
  if (!A.contains(id) || line.substr(tab + 1) != A.at(id).name) return std::nullopt;
  return id;
}

// Empty when lines are a right answer for the chain from `from` to `to`, at
// the distance the plain search found, if it found one; otherwise what is wrong.
std::string chain_mismatch(const std::string& lines, int32_t from, int32_t to, std::optional<uint32_t> distance) {
  if (!distance) return lines == "not connected\n" ? "" : "a chain where none is";
  std::istringstream in(lines);
  std::vector<std::string> rows;
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  if (rows.size() != 2 * *distance + 2 || rows.back() != "length " + std::to_string(*distance)) {
    return "not a chain of length " + std::to_string(*distance);
  }
  std::optional<int32_t> previous;
  for (size_t i = 0; i + 1 < rows.size(); i += 2) {
    const std::optional<int32_t> actor = actor_of(rows[i]);
    if (!actor) return "not an actor of the store: " + rows[i];
    if (previous) {
      const std::optional<int32_t> film = lowest_shared_film(*previous, *actor);
      if (!film) return "no film links to " + rows[i];
      if (rows[i - 1] != "\t" + std::to_string(*film) + "\t" + std::string(F.at(*film).title)) {
        return "not the first film both actors beside it play in: " + rows[i - 1];
      }
    } else if (*actor != from) {
      return "does not start at " + std::to_string(from);
    }
    previous = actor;
  }
  return previous == to ? "" : "does not end at " + std::to_string(to);
}

// Islands and actors alone, negative identifiers, films that add no path
// (among them the linking film, now and then), a graph stretched along its
// eras for long chains; every pair of actors, each with itself.
TEST(Chain, EveryPairIsLinkedAsAPlainSearchFindsThem) {
  for (GraphText text :
       {random_graph(61, 120, 20, 170, 1), with_sub_casts(random_graph(62, 100, 25, 180, 1), 63, 30, true),
        era_graph(64, 150, 60, 4, 12, 1)}) {
    text.actors = "-7\tNeg alone\n-4\tNeg cast\n" + text.actors;
    text.relations += "1\t-4\n";
    load_texts(text);
    const CollabGraph g = CollabGraph::from_store();
    for (const auto& [from, actor] : A) {
      const std::map<int32_t, uint32_t> distances = store_distances(from);
      for (const auto& [to, other] : A) {
        std::optional<uint32_t> distance;
        if (const auto found = distances.find(to); found != distances.end()) distance = found->second;
        EXPECT_EQ(chain_mismatch(chain_lines(g, StoreView{A, F}, from, to), from, to, distance), "")
            << from << " to " << to;
      }
    }
  }
}

}  // namespace
