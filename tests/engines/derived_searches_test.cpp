// Levels derived instead of searched, against the plain search of every
// source, on graphs rich in trees; and the fast engine, which derives them,
// against the one-by-one engine, byte for byte, on the same graphs. Equal
// level sizes mean equal reach, distance sum and eccentricity too.
#include <gtest/gtest.h>

#include <random>

#include "centrality/fast/derive/one_film_casts.h"
#include "centrality/fast/derive/peeled_trees.h"
#include "centrality/fast/search_memo.h"
#include "engine_outputs.h"
#include "graph/collab_graph.h"
#include "graph/linking_graph.h"
#include "test_support.h"

namespace {

// A graph rich in trees, identifiers times 12: a cycle of films; chains and
// trees of films of two actors hanging off it; stars (a film of one actor
// already there and new actors of that film alone); now and then a film
// closing a cycle between two actors already there; and, unless connected,
// islands (films of new actors only, some of one actor) and actors of no film.
GraphText tree_rich_graph(uint64_t seed, int films, bool connected) {
  std::mt19937_64 rng(seed);
  GraphText text;
  int actors = 0, film_count = 0;
  const auto new_actor = [&] {
    text.actors += std::to_string(12 * actors) + "\ta" + std::to_string(actors) + "\n";
    return actors++;
  };
  const auto new_film = [&](const std::vector<int>& cast) {
    text.films += std::to_string(film_count) + "\tf" + std::to_string(film_count) + "\n";
    for (int a : cast) text.relations += std::to_string(film_count) + "\t" + std::to_string(12 * a) + "\n";
    ++film_count;
  };
  const auto new_actors = [&](int count) {
    std::vector<int> cast;
    for (int i = 0; i < count; ++i) cast.push_back(new_actor());
    return cast;
  };
  const std::vector<int> ring = new_actors(6);
  for (size_t i = 0; i < ring.size(); ++i) new_film({ring[i], ring[(i + 1) % ring.size()]});
  while (film_count < films) {
    const int pick = rng() % 2 ? actors - 1 : static_cast<int>(rng() % actors);  // the newest, for long chains
    const int kind = static_cast<int>(rng() % 10);
    if (kind < 4) {
      new_film({pick, new_actor()});
    } else if (kind < 7) {
      std::vector<int> star = new_actors(1 + static_cast<int>(rng() % 5));
      star.push_back(pick);
      new_film(star);
    } else if (kind < 8) {
      new_film({pick, static_cast<int>(rng() % actors)});
    } else if (!connected && kind < 9) {
      new_film(new_actors(1 + static_cast<int>(rng() % 4)));
    } else if (!connected) {
      new_actor();
    }
  }
  return text;
}

std::vector<std::vector<uint32_t>> plain_levels_of_all(const CollabGraph& g) {
  std::vector<std::vector<uint32_t>> levels;
  for (uint32_t a = 0; a < g.num_actors(); ++a) {
    const std::vector<uint64_t> sizes = level_sizes(g, a);
    levels.emplace_back(sizes.begin(), sizes.end());
  }
  return levels;
}

// Every actor of a single film outside the linking graph is derived, from
// its film's linking actor's levels when it has one, and gets exactly the
// plain search's levels; no other actor is derived.
TEST(DerivedSearches, OneFilmCastsGetThePlainSearchsLevels) {
  for (uint64_t seed = 0; seed < 6; ++seed) {
    load_texts(tree_rich_graph(seed, 700, seed % 2 == 1));
    const CollabGraph g = CollabGraph::from_store();
    const LinkingGraph linking(g);
    const std::vector<std::vector<uint32_t>> plain = plain_levels_of_all(g);
    size_t derived = 0, islands = 0;
    for (uint32_t a = 0; a < g.num_actors(); ++a) {
      std::vector<uint64_t> levels;
      const bool applies = a >= g.num_linking_actors() && !g.films_of(a).empty() &&
                           linking.one_film_start(a).film == LinkingGraph::kNone;
      uint32_t via = LinkingGraph::kNone;
      const auto levels_of = [&](uint32_t b) {
        via = b;
        return std::span<const uint32_t>(plain[b]);
      };
      ASSERT_EQ(derive_one_film_cast_levels(linking, a, levels_of, levels), applies) << "actor " << a;
      if (!applies) continue;
      ++derived;
      islands += via == LinkingGraph::kNone;
      EXPECT_EQ(levels, std::vector<uint64_t>(plain[a].begin(), plain[a].end())) << "seed " << seed << " actor " << a;
    }
    EXPECT_GT(derived, 200u) << "seed " << seed;
    EXPECT_EQ(islands > 0, seed % 2 == 0) << "seed " << seed;
  }
}

// From the memo, only the complete levels of the linking actor's class serve:
// with its first two levels known, only the actors whose linking actor reaches
// no farther (and islands) are derived, each exactly.
TEST(DerivedSearches, FromTheMemoOnlyCompleteLevelsServe) {
  load_texts(tree_rich_graph(7, 700, false));
  const CollabGraph g = CollabGraph::from_store();
  const std::vector<std::vector<uint32_t>> plain = plain_levels_of_all(g);
  for (const uint32_t known_levels : {2u, 16u}) {
    SearchMemo memo(g);
    for (uint32_t a = 0; a < g.num_actors(); ++a) {
      for (uint32_t d = 0; d < std::min<size_t>(known_levels, plain[a].size()); ++d) {
        memo.record(memo.twin_classes()[a], d, plain[a][d]);
      }
    }
    size_t derived = 0;
    for (uint32_t a = 0; a < g.num_actors(); ++a) {
      std::vector<uint64_t> levels;
      if (!derive_from_memo(memo, a, levels)) continue;
      ++derived;
      EXPECT_EQ(levels, std::vector<uint64_t>(plain[a].begin(), plain[a].end())) << "actor " << a;
    }
    std::vector<uint64_t> all;
    size_t derivable = 0;
    for (uint32_t a = 0; a < g.num_actors(); ++a) {
      derivable += derive_one_film_cast_levels(
          memo.linking_graph(), a,
          [&](uint32_t b) {
            return plain[b].size() <= known_levels ? std::span<const uint32_t>(plain[b]) : std::span<const uint32_t>{};
          },
          all);
    }
    EXPECT_EQ(derived, derivable) << known_levels << " levels known";
    EXPECT_GT(derived, 100u) << known_levels << " levels known";
  }
}

// Every source whose vertex the peeling removes is derived from an ancestor's
// levels, when an ancestor has any: exactly the plain search's when the ancestor's are complete; with
// only the ancestors' first levels known, a true prefix of them, as long as
// those levels reach. Sources of the core are never derived.
TEST(DerivedSearches, PeeledTreesGetThePlainSearchsLevels) {
  for (uint64_t seed = 0; seed < 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    load_texts(tree_rich_graph(seed, 700, seed % 2 == 1));
    const CollabGraph g = CollabGraph::from_store();
    const LinkingGraph linking(g);
    const PeeledTrees trees(g, linking);
    const std::vector<std::vector<uint32_t>> plain = plain_levels_of_all(g);
    for (const size_t known_levels : {size_t{2}, size_t{3}, SIZE_MAX}) {
      const auto first_levels = [&](uint32_t actor) {
        const std::vector<uint32_t>& all = plain[actor];
        return KnownLevels{std::span(all).first(std::min(known_levels, all.size())), all.size() <= known_levels};
      };
      size_t derived = 0, whole = 0;
      for (uint32_t a = 0; a < g.num_actors(); ++a) {
        std::vector<uint64_t> levels;
        // Derived when its vertex is peeled, through an ancestor with a source
        // of its own (not a film of linking actors only).
        const uint32_t v = trees.vertex_of_source(linking, a);
        bool derivable = false;
        for (uint32_t up = v == PeeledTrees::kNone ? v : trees.parent(v); up != PeeledTrees::kNone;
             up = trees.parent(up)) {
          derivable |= trees.source_of_vertex(up) != PeeledTrees::kNone;
        }
        ASSERT_EQ(derive_tree_levels(trees, linking, a, first_levels, levels), derivable) << "actor " << a;
        if (!derivable) continue;
        ++derived;
        const std::vector<uint64_t> expected(plain[a].begin(), plain[a].end());
        ASSERT_LE(levels.size(), expected.size()) << "actor " << a;
        EXPECT_TRUE(std::equal(levels.begin(), levels.end(), expected.begin())) << "actor " << a;
        whole += levels == expected;
      }
      EXPECT_GT(derived, 100u);
      if (known_levels == SIZE_MAX) {
        EXPECT_EQ(whole, derived);
      }
      if (known_levels == 2) {
        EXPECT_LT(whole, derived);
      }
    }
  }
}

// A chain of 100 films: the linking graph is a path of 197 vertices, peeled
// from both ends only as deep as kept, each end's sources still exactly
// derived.
TEST(DerivedSearches, LongChainsArePeeledOnlyAsDeepAsKept) {
  GraphText chain;
  for (int a = 0; a <= 100; ++a) chain.actors += std::to_string(a) + "\ta" + std::to_string(a) + "\n";
  for (int f = 0; f < 100; ++f) {
    chain.films += std::to_string(f) + "\tf" + std::to_string(f) + "\n";
    chain.relations +=
        std::to_string(f) + "\t" + std::to_string(f) + "\n" + std::to_string(f) + "\t" + std::to_string(f + 1) + "\n";
  }
  load_texts(chain);
  const CollabGraph g = CollabGraph::from_store();
  const LinkingGraph linking(g);
  const PeeledTrees trees(g, linking);
  EXPECT_EQ(trees.num_peeled(), 2 * (PeeledTrees::kMaxHeight + 1));
  const std::vector<std::vector<uint32_t>> plain = plain_levels_of_all(g);
  const auto whole = [&](uint32_t actor) { return KnownLevels{plain[actor], true}; };
  size_t derived = 0;
  for (uint32_t a = 0; a < g.num_actors(); ++a) {
    std::vector<uint64_t> levels;
    if (!derive_tree_levels(trees, linking, a, whole, levels)) continue;
    ++derived;
    EXPECT_EQ(levels, std::vector<uint64_t>(plain[a].begin(), plain[a].end())) << "actor " << a;
  }
  // Each end peels 21 actors and 20 films of linking actors only; its top
  // actor hangs from such a film of the core, so it has nothing to derive from.
  EXPECT_EQ(derived, 2 * (PeeledTrees::kMaxHeight / 2));
}

// Enough sources on worker 0 for three windows, so that many one-film casts
// are derived from levels found in an earlier window; connected graphs
// included, where bounds have no slack.
TEST(DerivedSearches, TheFastEngineGivesTheOneByOneEnginesBytes) {
  for (uint64_t seed = 0; seed < 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    load_texts(tree_rich_graph(100 + seed, 900, seed % 2 == 1));
    const CollabGraph g = CollabGraph::from_store();
    for (uint64_t k : {1, 100}) expect_fast_engine_matches_one_by_one(g, k);
  }
}

}  // namespace
