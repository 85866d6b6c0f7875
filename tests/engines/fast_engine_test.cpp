// The parts of the fast engine, each against a plain twin: the repeated sum
// against the loop of additions, the lane counters against counting bit by
// bit, the multi-source search against one search per source, and the whole
// engine against the one-by-one engines, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <string_view>

#include "app/common/program_measures.h"
#include "centrality/closeness.h"
#include "centrality/fast/co_stars.h"
#include "centrality/fast/components.h"
#include "centrality/fast/fast_rankings.h"
#include "centrality/fast/film_set_cover.h"
#include "centrality/fast/film_set_twins.h"
#include "centrality/fast/search/lanes.h"
#include "centrality/fast/search/memory_plan.h"
#include "centrality/fast/search/multi_source_bfs.h"
#include "centrality/fast/search_memo.h"
#include "centrality/fast/source_windows.h"
#include "centrality/fast/tally/repeated_sum.h"
#include "centrality/frame/run_progress.h"
#include "centrality/harmonic.h"
#include "centrality/reference/map_engine.h"
#include "centrality/reference/one_by_one.h"
#include "console/console_lines.h"
#include "engine_outputs.h"
#include "engine_runs.h"
#include "graph/collab_graph.h"
#include "graph/linking_graph.h"
#include "graph/store.h"
#include "test_support.h"

namespace {

TEST(RepeatedSum, MatchesTheLoopToTheBit) {
  std::mt19937_64 rng(11);
  for (int trial = 0; trial < 400; ++trial) {
    const uint32_t d = 1 + rng() % 9;
    const double start =
        trial % 4 == 0 ? 0.0 : std::ldexp(static_cast<double>(rng() % 100000), -static_cast<int>(rng() % 8));
    const uint64_t times = rng() % (trial % 10 == 0 ? 3000000 : 5000);
    EXPECT_EQ(add_repeatedly(start, 1.0 / d, times), add_repeatedly_by_loop(start, 1.0 / d, times))
        << "start " << start << " d " << d << " times " << times;
  }
}

TEST(RepeatedSum, TermsBelowHalfAnUlpAndExactHalvesAndBinadeEdges) {
  struct Case {
    double start, term;
    uint64_t times;
  };
  for (const Case& c : {Case{std::ldexp(1.0, 60), 1.0 / 3, 1000}, Case{std::ldexp(1.0, 53), 1.0, 7},
                        Case{std::ldexp(1.0, 52) - 3, 0.5, 20}, Case{std::ldexp(1.0, 20) - 0.25, 1.0 / 3, 100},
                        Case{1.0, 0.5, 0}, Case{3.0, 1.0 / 7, 1}}) {
    EXPECT_EQ(add_repeatedly(c.start, c.term, c.times), add_repeatedly_by_loop(c.start, c.term, c.times))
        << c.start << " + " << c.times << " x " << c.term;
  }
}

TEST(LaneCounter, CountsEveryLaneLikeBitByBit) {
  std::mt19937_64 rng(5);
  LaneCounter counter;
  std::vector<uint64_t> expected(Lanes::kCount, 0);
  for (int word = 0; word < 5000; ++word) {
    Lanes x;
    const int density = word % 3;  // sparse, mixed and dense words
    for (int i = 0; i < 4; ++i) x.w[i] = density == 0 ? rng() & rng() & rng() : density == 1 ? rng() : ~(rng() & rng());
    // Words counted once and words counted many times over, interleaved; the
    // totals stay below 2^33, as a level's count of actors does.
    const uint64_t times = word == 0       ? (uint64_t{1} << 32) - 1
                           : word % 4 != 3 ? 1
                           : word % 8 == 3 ? rng() % 3000
                                           : rng() >> 44;
    counter.add(x, times);
    for (int lane = 0; lane < Lanes::kCount; ++lane) expected[lane] += x.has(lane) * times;
  }
  for (int lane = 0; lane < Lanes::kCount; ++lane) EXPECT_EQ(counter.count(lane), expected[lane]) << lane;
}

// Films of one linking actor (1 has two, 5 one, 12 only such films), a film
// of one-film actors alone, repeated relations and an actor of no film; a
// source in each kind of film.
const GraphText kOutsideFilms{
    "1\ta\n2\tb\n3\tc\n4\td\n5\te\n6\tf\n7\tg\n8\th\n9\ti\n10\tj\n11\tk\n12\tl\n13\tm\n14\tn\n",
    "1\tf1\n2\tf2\n3\tf3\n5\tf5\n6\tf6\n7\tf7\n8\tf8\n9\tf9\n",
    "1\t1\n1\t2\n1\t3\n2\t1\n2\t4\n2\t4\n3\t2\n3\t5\n5\t1\n5\t1\n5\t9\n6\t5\n6\t7\n6\t8\n"
    "7\t10\n7\t11\n8\t12\n8\t13\n9\t12\n9\t14\n"};

// The same, with one-film casts long enough to be counted by their bits: 300
// in a film of two linking actors, 400 in a film of one (a pendant cast).
GraphText with_long_casts(GraphText text) {
  text.films += "20\tlong\n21\tlonger\n";
  text.relations += "20\t1\n20\t2\n21\t5\n";
  for (int a = 100; a < 800; ++a) {
    text.actors += std::to_string(a) + "\tx\n";
    text.relations += (a < 400 ? "20\t" : "21\t") + std::to_string(a) + "\n";
  }
  return text;
}

TEST(MultiSourceBfs, LevelSizesAndComponentsMatchOneSearchPerSource) {
  for (const GraphText& text : {random_graph(21, 700, 200, 1200, 1), connected_graph(23, 600, 150, 200, 1),
                                kOutsideFilms, with_long_casts(kOutsideFilms)}) {
    load_texts(text);
    const CollabGraph g = CollabGraph::from_store();
    const std::vector<uint32_t> components = component_sizes(g);
    const LinkingGraph linking(g);
    MultiSourceBfs bfs(linking);
    for (uint32_t first = 0; first < g.num_actors(); first += 256) {  // full batches, and a short last one
      std::vector<uint32_t> sources;
      for (uint32_t a = first; a < std::min(first + 256, g.num_actors()); ++a) sources.push_back(a);
      std::vector<std::vector<uint64_t>> sizes(sources.size(), std::vector<uint64_t>{1});
      // Lanes dropped early, at different levels, must not disturb the others,
      // even where every lane that reached a vertex last is dropped.
      const auto dropped_after = [](size_t lane) { return lane % 2 == 1 ? 1 + lane % 5 : SIZE_MAX; };
      bfs.run(sources, [&](uint32_t d, const MultiSourceBfs::LevelSizes& level) {
        Lanes dropped;
        for (size_t lane = 0; lane < sources.size(); ++lane) {
          if (level[lane] > 0) sizes[lane].resize(d + 1), sizes[lane][d] = level[lane];
          if (dropped_after(lane) == d) dropped |= Lanes::single(static_cast<int>(lane));
        }
        return dropped;
      });
      for (size_t lane = 0; lane < sources.size(); ++lane) {
        std::vector<uint64_t> expected = level_sizes(g, sources[lane]);
        uint64_t reached = 0;
        for (uint64_t s : expected) reached += s;
        EXPECT_EQ(reached, components[sources[lane]]);
        if (dropped_after(lane) != SIZE_MAX) expected.resize(std::min(expected.size(), dropped_after(lane) + 1));
        EXPECT_EQ(sizes[lane], expected) << "source " << g.actor_id(sources[lane]);
      }
    }
  }
}

// Co-stars sharing several films, and casts that repeat an actor, count once;
// the same counter serves one actor after another, in layout order (where
// neighbours often share their longest film, whose cast it keeps) and in a
// shuffled one, each actor twice, so kept casts are reused and replaced.
TEST(CoStarCounter, CountsTheFirstLevelOfOneSearch) {
  load_texts(random_graph(22, 500, 120, 1500, 1));
  const CollabGraph g = CollabGraph::from_store();
  std::vector<uint32_t> order(g.num_actors());
  std::iota(order.begin(), order.end(), 0u);
  std::vector<uint32_t> shuffled = order;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  for (const auto& actors : {order, shuffled}) {
    CoStarCounter counter(g.num_actors());
    for (int round = 0; round < 2; ++round) {
      for (uint32_t a : actors) {
        const std::vector<uint64_t> sizes = level_sizes(g, a);
        EXPECT_EQ(counter.count(g, a), sizes.size() > 1 ? sizes[1] : 0) << "actor " << a;
      }
    }
  }
}

// Actors of two films or more come first, then those of one film (counted per
// film), then those of none; a cover must have every film of the covered
// actor, be of another class of twins, and pass the caller's test; none is
// looked for in a narrowest cast longer than the limit.
TEST(FilmSetCover, CoversHaveEveryFilmAndAnotherClass) {
  // Films 10, 11, 12. Actor 1: 10 and 11; 2: 12, 10 and 11 (12 first, or it
  // would add no path); 3: 10 only (twice); 4: 10 only; 5: 11 only; 6: none;
  // 7: 10 and 11, like 1.
  load_texts(GraphText{"1\ta\n2\tb\n3\tc\n4\td\n5\te\n6\tf\n7\tg\n", "10\tx\n11\ty\n12\tz\n",
                       "10\t1\n11\t1\n12\t2\n10\t2\n11\t2\n10\t3\n10\t3\n10\t4\n11\t5\n10\t7\n11\t7\n"});
  const CollabGraph g = CollabGraph::from_store();
  std::map<int32_t, uint32_t> at;
  for (uint32_t a = 0; a < g.num_actors(); ++a) at[g.actor_id(a)] = a;
  EXPECT_EQ(g.num_linking_actors(), 3u);
  for (int32_t id : {1, 2, 7}) EXPECT_LT(at[id], 3u) << id;
  EXPECT_EQ(at[6], 6u);
  const uint32_t film10 = g.films_of(at[4])[0], film11 = g.films_of(at[5])[0];
  EXPECT_EQ(g.one_film_cast(film10), 2u);  // actors 3 and 4
  EXPECT_EQ(g.one_film_cast(film11), 1u);  // actor 5
  EXPECT_EQ(g.one_film_cast(0) + g.one_film_cast(1) + g.one_film_cast(2), 3u);  // film 12 has none

  const std::vector<uint32_t> twins = film_set_twins(g);
  const auto covered = [&](int32_t id, std::vector<int32_t> out, uint64_t most_candidates = UINT64_MAX) {
    return covered_by(g, at[id], twins, most_candidates, [&](uint32_t twin_class) {
      for (int32_t o : out)
        if (twins[at[o]] == twin_class) return true;
      return false;
    });
  };
  EXPECT_TRUE(covered(3, {1}));  // one film, inside 1's
  EXPECT_TRUE(covered(1, {2}));  // two films, inside 2's
  EXPECT_FALSE(covered(1, {7}));  // a twin does not cover
  EXPECT_FALSE(covered(2, {1}));  // 1 lacks film 12
  EXPECT_FALSE(covered(5, {3, 4}));  // they lack film 11
  EXPECT_FALSE(covered(3, {}));  // covers exist, none out
  EXPECT_FALSE(covered(6, {1, 2, 3, 4, 5, 7}));  // no film, no cover
  EXPECT_TRUE(covered(1, {2}, g.actors_of(film11).size()));
  EXPECT_FALSE(covered(1, {2}, g.actors_of(film11).size() - 1));  // its narrowest cast is too long to look through
}

// Shares of unequal lengths, one empty, and many twins: every source lands in
// exactly one window, each worker's in its own order; every class of twins is
// searched once, by graph position, no later than the window of its first
// source; with searches ahead (here for one class in seven), the actor a
// source's levels follow from is searched at least one window before the
// source's class, unless that is the first window.
TEST(SourceWindows, EverySourceOnceInItsWorkersOrderEveryTwinClassSearchedOnceInTime) {
  std::mt19937 rng(3);
  const std::string_view name = "x";
  const uint32_t kClasses = 5000;
  std::vector<uint32_t> twin_class(1u << 16);
  for (uint32_t key = 0; key < twin_class.size(); ++key) twin_class[key] = key % kClasses;
  Shares shares(5);
  const size_t four_windows = window_width(0) + window_width(1) + window_width(2) + window_width(3);
  for (size_t w = 0; w < shares.size(); ++w) {
    const size_t count = w == 3 ? 0 : four_windows + w;
    for (size_t i = 0; i < count; ++i)
      shares[w].push_back(Source{static_cast<int32_t>(i), &name, static_cast<uint32_t>(rng() & 0xFFFF)});
  }
  const auto no_search_ahead = [](uint32_t) { return kNoSearchAhead; };
  const auto ahead_of = [&](uint32_t key) {  // the same for twins, as levels are; none for the actor ahead
    const uint32_t c = twin_class[key];
    return c % 7 == 0 ? c + 1 + kClasses * (c % 13) : kNoSearchAhead;
  };
  for (const std::function<uint32_t(uint32_t)>& search_ahead :
       {std::function<uint32_t(uint32_t)>(no_search_ahead), std::function<uint32_t(uint32_t)>(ahead_of)}) {
    const std::vector<SourceWindow> windows = plan_windows(shares, twin_class, search_ahead);
    ASSERT_EQ(windows.size(), 5u);
    for (size_t w = 0; w < 4; ++w) EXPECT_EQ(windows[w].first_slot[1] - windows[w].first_slot[0], window_width(w));
    std::vector<std::vector<const Source*>> seen(shares.size());
    std::vector<int> searches(kClasses, 0);
    std::vector<size_t> searched_in(kClasses, SIZE_MAX);
    for (size_t i = 0; i < windows.size(); ++i) {
      const SourceWindow& window = windows[i];
      std::vector<uint32_t> starts;
      for (size_t b = 0; b < batch_count(window.to_search.size(), 256); ++b) {
        const auto batch = batch_of(window.to_search, b, 256);
        EXPECT_LE(batch.size(), 256u);
        starts.insert(starts.end(), batch.begin(), batch.end());
      }
      EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
      for (uint32_t start : starts) {
        ++searches[twin_class[start]];
        searched_in[twin_class[start]] = i;
      }
      for (size_t w = 0; w < shares.size(); ++w) {
        for (uint32_t slot = window.first_slot[w]; slot < window.first_slot[w + 1]; ++slot) {
          seen[w].push_back(window.sources[slot]);
          EXPECT_EQ(searches[twin_class[window.sources[slot]->key]], 1) << "class searched once, and in time";
        }
      }
    }
    for (const SourceWindow& window : windows) {
      for (const Source* source : window.sources) {
        const uint32_t ahead = search_ahead(source->key);
        const size_t own = searched_in[twin_class[source->key]];
        if (ahead == kNoSearchAhead || own == 0 || twin_class[ahead] == twin_class[source->key]) continue;
        EXPECT_LT(searched_in[twin_class[ahead]], own) << "key " << source->key;
      }
    }
    for (size_t w = 0; w < shares.size(); ++w) {
      ASSERT_EQ(seen[w].size(), shares[w].size());
      for (size_t i = 0; i < seen[w].size(); ++i) EXPECT_EQ(seen[w][i], &shares[w][i]);
    }
  }
}

TEST(SourceWindows, WidthsDoubleUpToTheWidest) {
  const std::vector<std::pair<size_t, size_t>> cases = {{0, kFirstWindowWidth},     {1, 2 * kFirstWindowWidth},
                                                        {2, 4 * kFirstWindowWidth}, {6, kWidestWindow},
                                                        {7, kWidestWindow},         {40, kWidestWindow}};
  for (const auto& [w, width] : cases) EXPECT_EQ(window_width(w), width) << "window " << w;
}

// Actors with equal sets of films, repeats and order aside, share a class;
// others, the filmless ones included, do not.
TEST(FilmSetTwins, SameSetOfFilmsSameClass) {
  load_texts(GraphText{"1\ta\n2\tb\n3\tc\n4\td\n5\te\n6\tf\n", "10\tx\n11\ty\n",
                       "10\t1\n11\t1\n11\t2\n10\t2\n10\t2\n10\t3\n11\t4\n10\t4\n"});
  const CollabGraph g = CollabGraph::from_store();
  std::map<int32_t, uint32_t> class_of;
  for (uint32_t a = 0; a < g.num_actors(); ++a) class_of[g.actor_id(a)] = film_set_twins(g)[a];
  EXPECT_EQ(class_of[1], class_of[2]);
  EXPECT_EQ(class_of[1], class_of[4]);
  EXPECT_NE(class_of[1], class_of[3]);
  EXPECT_EQ(class_of[5], class_of[6]);
  EXPECT_NE(class_of[5], class_of[3]);
  EXPECT_NE(class_of[5], class_of[1]);
}

// Identifiers that are multiples of 12 put every source on worker 0, so each
// engine's run is deterministic and all three must print the same bytes. The
// graph stretched along its eras is where the landmarks prove most.
TEST(FastEngine, SameBytesAsTheOneByOneAndMapEngines) {
  for (const GraphText& text : {random_graph(31, 900, 300, 2500, 12), random_graph(32, 600, 60, 3000, 12),
                                era_graph(35, 900, 300, 7, 25, 12)}) {
    load_texts(text);
    const CollabGraph g = CollabGraph::from_store();
    for (uint64_t k : {1, 7, 60}) {
      const Outputs one_by_one = expect_fast_engine_matches_one_by_one(g, k);
      expect_heavy_pruning(one_by_one, 100);
      const Outputs on_maps = outputs_of(ProgramMeasures{}, [&]<class Measure>() { return map_ranking<Measure>(k); });
      EXPECT_EQ(one_by_one.console, on_maps.console);
    }
  }
}

// A graph of ties, whose identifiers are spread over every worker: a ring,
// whose actors all score the same; when not connected, also a star, identical
// triangles and pairs, and a random part joined to the ring.
GraphText graph_of_ties(uint64_t seed, bool connected) {
  std::mt19937_64 rng(seed);
  std::vector<int32_t> ids(900);
  std::iota(ids.begin(), ids.end(), 0);
  std::shuffle(ids.begin(), ids.end(), rng);
  GraphText text;
  size_t next = 0;
  int32_t film = 0;
  const auto actor = [&] {
    const int32_t id = ids[next++] * 7 - 300;
    text.actors += std::to_string(id) + "\ta" + std::to_string(id) + "\n";
    return id;
  };
  const auto cast = [&](const std::vector<int32_t>& members) {
    text.films += std::to_string(film) + "\tf" + std::to_string(film) + "\n";
    for (const int32_t a : members) text.relations += std::to_string(film) + "\t" + std::to_string(a) + "\n";
    ++film;
  };
  std::vector<int32_t> ring;
  for (int i = 0; i < 240; ++i) ring.push_back(actor());
  for (size_t i = 0; i < ring.size(); ++i) cast({ring[i], ring[(i + 1) % ring.size()]});
  if (connected) return text;
  std::vector<int32_t> star;
  for (int i = 0; i < 40; ++i) star.push_back(actor());
  cast(star);
  for (int i = 0; i < 60; ++i) cast({actor(), actor(), actor()});
  for (int i = 0; i < 50; ++i) cast({actor(), actor()});
  std::vector<int32_t> rest;
  while (next < ids.size()) rest.push_back(actor());
  for (int i = 0; i < 200; ++i) {
    cast({rest[rng() % rest.size()], rest[rng() % rest.size()], i % 10 == 0 ? ring[rng() % ring.size()] : rest[0]});
  }
  return text;
}

// The same bytes whatever the timing and the number of workers: equal scores
// in ascending identifier order, and at the k-th place the lowest identifiers,
// as the one-by-one engine ranks them on one worker, where the sources arrive
// in that order. In the connected graph, harmonic bounds at the last level
// equal the scores, so a tie of the last entry must not prune a lower identifier.
TEST(FastEngine, TiesRankByIdentifierWhateverTheWorkers) {
  for (const bool connected : {false, true}) {
    load_texts(graph_of_ties(5, connected));
    const CollabGraph g = CollabGraph::from_store();
    const auto quietly = [](auto rank) {
      Ranking ranking;
      capture_stdout([&] { ranking = rank(); });
      return ranking;
    };
    for (const uint64_t k : {uint64_t{100}, uint64_t{g.num_actors()}}) {
      ConsoleRun alone_c(1, MeasureTexts<ClosenessMeasure>::kProgressLabel),
          alone_h(1, MeasureTexts<HarmonicMeasure>::kProgressLabel);
      const Ranking by_closeness = quietly([&] { return one_by_one_ranking<ClosenessMeasure>(k, g, alone_c.setup); });
      const Ranking by_harmonic = quietly([&] { return one_by_one_ranking<HarmonicMeasure>(k, g, alone_h.setup); });
      for (size_t i = 1; i < by_closeness.size(); ++i) {
        ASSERT_TRUE(ranks_before(Order::kAscending, by_closeness[i - 1], by_closeness[i]));
        ASSERT_TRUE(ranks_before(Order::kDescending, by_harmonic[i - 1], by_harmonic[i]));
      }
      for (const int workers : {1, 2, 3, 7, 12, 16}) {
        for (int repeat = 0; repeat < 2; ++repeat) {
          ConsoleRun run_c(workers, MeasureTexts<ClosenessMeasure>::kProgressLabel);
          ConsoleRun run_h(workers, MeasureTexts<HarmonicMeasure>::kProgressLabel);
          SearchMemo memo(g);
          const size_t states = plan_search_states(memo.linking_graph(), 0, workers).states;
          EXPECT_EQ(quietly([&] { return fast_ranking<ClosenessMeasure>(k, g, memo, run_c.setup, states); }),
                    by_closeness)
              << "k " << k << ", " << workers << " workers";
          EXPECT_EQ(quietly([&] { return fast_ranking<HarmonicMeasure>(k, g, memo, run_h.setup, states); }),
                    by_harmonic)
              << "k " << k << ", " << workers << " workers";
          EXPECT_EQ(quietly([&] { return one_by_one_ranking<HarmonicMeasure>(k, g, run_h.setup); }), by_harmonic);
        }
      }
    }
  }
}

// Rankings of any length, up to every actor and beyond: the one-by-one
// engine's bytes and the true best k. From k = the number of ranked actors
// on, nothing is pruned and the ranking holds them all.
TEST(FastEngine, AnyLengthOfRankingGivesTheOneByOneBytesAndTheTrueTop) {
  load_texts(random_graph(41, 240, 70, 520, 12));
  const CollabGraph g = CollabGraph::from_store();
  const Ranking true_c = all_closeness_scores(), true_h = all_harmonic_scores();
  const uint64_t ranked = true_c.size();
  for (const uint64_t k : {uint64_t{1}, uint64_t{99}, uint64_t{100}, uint64_t{101}, ranked - 1, ranked, ranked + 50}) {
    const Outputs one_by_one = expect_fast_engine_matches_one_by_one(g, k);
    const auto ranked_by = [&](auto rank, double (*printed)(double)) {
      return rank_into_scratch(rank, printed).ranking;
    };
    expect_true_top_k(ranked_by([&] { return fast_ranking<ClosenessMeasure>(k, g); }, ClosenessMeasure::printed),
                      true_c, k, Order::kAscending);
    expect_true_top_k(ranked_by([&] { return fast_ranking<HarmonicMeasure>(k, g); }, HarmonicMeasure::printed), true_h,
                      k, Order::kDescending);
    if (k >= ranked) {
      EXPECT_EQ(one_by_one.console.find("SKIPPED"), std::string::npos) << k;
    }
  }
}

// Casts inside other casts, most left out of the compact graph that the fast
// and one-by-one engines search, some kept for coming first in an actor's
// list: the same bytes as the engine over the maps, which reads every film.
// In the connected graphs, full of twins, harmonic bounds meet the last score
// within an ulp, where the order in which a search meets actors decides.
TEST(FastEngine, FilmsThatAddNoPathLeftOutGiveTheSameBytesAsTheMapEngine) {
  std::vector<GraphText> graphs;
  for (const bool shuffled : {false, true}) {
    graphs.push_back(with_sub_casts(era_graph(61, 900, 250, 7, 25, 12), 62, 400, shuffled));
    for (uint64_t seed = 0; seed < 10; ++seed) {
      const int actors = 100 + static_cast<int>(seed * 37 % 200);
      graphs.push_back(
          with_sub_casts(connected_graph(seed, actors, actors / 6, actors / 10, 12), seed, actors / 3, shuffled));
    }
  }
  for (const GraphText& text : graphs) {
    load_texts(text);
    const CollabGraph g = CollabGraph::from_store();
    for (uint64_t k : {1, 7, 100}) {
      const Outputs one_by_one = expect_fast_engine_matches_one_by_one(g, k);
      const Outputs on_maps = outputs_of(ProgramMeasures{}, [&]<class Measure>() { return map_ranking<Measure>(k); });
      expect_same_outputs(one_by_one, on_maps, k);
    }
  }
}

// Enough sources on worker 0 for five windows, and many actors of a single
// film, so that later windows are decided by covers' proofs, for both measures.
TEST(FastEngine, CoveredActorsGiveTheSameBytesAsTheOneByOneEngine) {
  load_texts(random_graph(33, 4000, 800, 7000, 12));
  const CollabGraph g = CollabGraph::from_store();
  for (uint64_t k : {1, 7, 60}) expect_heavy_pruning(expect_fast_engine_matches_one_by_one(g, k), 1000);
}

// In a connected graph the harmonic bound at a search's last level is its
// score, so a twin of the last ranked actor meets it within an ulp: rounding
// then lowers the bound at a later entry of the level to the last score, and
// the one-by-one search prunes there (12 is 0's twin; its bound is
// 2/3 + 4.5 at the level's first entry, 1/3 + (4.5 + 1/3) at its last).
TEST(FastEngine, BoundRoundedDownInsideALevelPrunesAsTheOneByOneEngine) {
  GraphText text{"", "0\tf0\n1\tf1\n2\tf2\n", "0\t0\n0\t12\n0\t24\n2\t36\n2\t24\n1\t48\n0\t60\n1\t72\n1\t36\n0\t84\n"};
  for (int id = 0; id <= 84; id += 12) text.actors += std::to_string(id) + "\ta" + std::to_string(id) + "\n";
  load_texts(text);
  const CollabGraph g = CollabGraph::from_store();
  const Outputs one_by_one = expect_fast_engine_matches_one_by_one(g, 1);
  EXPECT_NE(one_by_one.console.find("12 a12 SKIPPED\n"), std::string::npos) << one_by_one.console;
}

// Connected graphs full of twins, where the bounds have no slack.
TEST(FastEngine, ConnectedGraphsWithTwinsGiveTheSameBytes) {
  size_t skipped = 0;
  for (uint64_t seed = 0; seed < 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const int actors = 100 + static_cast<int>(seed * 37 % 200);
    load_texts(connected_graph(seed, actors, actors / 6, actors / 10, 12));
    const CollabGraph g = CollabGraph::from_store();
    for (uint64_t k : {1, 100}) {
      skipped += count_of(expect_fast_engine_matches_one_by_one(g, k).console, " SKIPPED\n");
    }
  }
  EXPECT_GT(skipped, 1000u) << "expected heavy pruning";
}

// Long series over an era graph, casting 500 to 1,200 actors across every
// era: their regulars' casts are longer than a pass before the search may
// read, so they are left to the search, and so are some covers' candidates,
// while the other sources' co-stars are still counted. The same bytes.
TEST(FastEngine, HugeCastsGiveTheSameBytesAsTheOneByOneEngine) {
  const int kActors = 1500, kFilms = 400;
  GraphText text = era_graph(41, kActors, kFilms, 6, 30, 12);
  std::mt19937 rng(41);
  const int casts[] = {500, 700, 1200};
  for (int s = 0; s < 3; ++s) {
    const std::string film = std::to_string(kFilms + s);
    text.films += film + "\tseries" + std::to_string(s) + "\n";
    for (int i = 0; i < casts[s]; ++i) text.relations += film + "\t" + std::to_string(rng() % kActors * 12) + "\n";
  }
  load_texts(text);
  const CollabGraph g = CollabGraph::from_store();
  const uint64_t budget = pre_search_budget(LinkingGraph(g).num_relations());
  uint64_t over_budget = 0;
  for (uint32_t a = 0; a < g.num_actors(); ++a) over_budget += cast_entries(g, a) > budget;
  EXPECT_GT(over_budget, 100u);
  EXPECT_LT(over_budget + 100, g.num_actors());
  for (uint64_t k : {1, 100}) expect_heavy_pruning(expect_fast_engine_matches_one_by_one(g, k), 100);
}

// A memo that knows every level of every class, from one plain search per
// actor: the rankings decide from it alone, except for the classes deeper than
// it keeps, which a chain of films makes and which are searched again.
TEST(FastEngine, KnownLevelsDecideWithoutSearching) {
  GraphText chain{"", "", ""};
  for (int i = 1; i <= 40; ++i) chain.actors += std::to_string(12 * i) + "\tc" + std::to_string(i) + "\n";
  for (int i = 1; i < 40; ++i) {
    chain.films += std::to_string(i) + "\tf" + std::to_string(i) + "\n";
    chain.relations += std::to_string(i) + "\t" + std::to_string(12 * i) + "\n" + std::to_string(i) + "\t" +
                       std::to_string(12 * i + 12) + "\n";
  }
  struct Case {
    GraphText text;
    bool all_known;
  };
  for (const Case& c : {Case{random_graph(34, 700, 150, 2000, 12), true}, Case{chain, false}}) {
    load_texts(c.text);
    const CollabGraph g = CollabGraph::from_store();
    for (uint64_t k : {1, 7}) {
      uint64_t scanned = 0;
      SearchMemo memo(g);
      for (uint32_t a = 0; a < g.num_actors(); ++a) {
        const std::vector<uint64_t> sizes = level_sizes(g, a);
        for (uint32_t d = 0; d < sizes.size(); ++d) memo.record(memo.twin_classes()[a], d, sizes[d]);
      }
      const Outputs known = outputs_of(ProgramMeasures{}, [&]<class Measure>() {
        const Ranking ranking = fast_ranking<Measure>(k, g, memo);
        scanned += console_setup<Measure>().progress.scanned;
        return ranking;
      });
      expect_same_outputs(known, one_by_one_outputs(g, k), k);
      EXPECT_EQ(scanned == 0, c.all_known) << "k " << k;
    }
  }
}

}  // namespace
