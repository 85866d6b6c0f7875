// The --rank query against its plain twin: every actor's exact score from a
// search that is never pruned, and its standing counted over all of them.
#include "app/answers/standings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "centrality/closeness.h"
#include "centrality/fast/search/memory_plan.h"
#include "centrality/frame/one_by_one_search.h"
#include "centrality/frame/outcome_sink.h"
#include "centrality/harmonic.h"
#include "graph/store.h"
#include "test_support.h"

namespace {

// Every actor's score, negative identifiers included, searched to the end.
template <class Measure>
std::map<int32_t, double> exact_scores(const CollabGraph& g) {
  const SharedRanking never_full(1, Measure::kTraits.order);
  OneByOneSearch<Measure> search(g);
  std::map<int32_t, double> scores;
  for (uint32_t actor = 0; actor < g.num_actors(); ++actor) {
    scores[g.actor_id(actor)] = Measure::score(*search.run(actor, never_full), g.num_actors());
  }
  return scores;
}

Standing plain_standing(const std::map<int32_t, double>& scores, Order order, int32_t own) {
  Standing standing;
  for (const auto& [id, score] : scores) {
    if (id < 0) continue;
    standing.better += beats(order, score, scores.at(own));
    standing.equal += score == scores.at(own) && id != own;
  }
  return standing;
}

void expect_plain(const StandingOf& found, const std::map<int32_t, double>& scores, Order order) {
  const Standing plain = plain_standing(scores, order, found.id);
  EXPECT_EQ(found.score, scores.at(found.id)) << "actor " << found.id;
  EXPECT_EQ(found.standing.better, plain.better) << "actor " << found.id;
  EXPECT_EQ(found.standing.equal, plain.equal) << "actor " << found.id;
}

// A negative identifier in a film, counted and reached but not ranked, and
// one alone, unless the graph is to stay connected.
GraphText with_negative_actors(GraphText text, bool one_alone = true) {
  text.actors = (one_alone ? "-9\tNeg alone\n-3\tNeg cast\n" : "-3\tNeg cast\n") + text.actors;
  text.relations += "0\t-3\n";
  return text;
}

struct Checked {
  explicit Checked(const CollabGraph& graph) : g(graph) {}

  const CollabGraph& g;
  SearchMemo memo{g};
  SilentOutcomes no_lines;
  RunProgress progress;
  RunSetup setup{12, no_lines, progress};
  size_t states = plan_search_states(memo.linking_graph(), 0, 12).states;
  std::map<int32_t, double> closeness = exact_scores<ClosenessMeasure>(g);
  std::map<int32_t, double> harmonic = exact_scores<HarmonicMeasure>(g);

  Standings of(const std::vector<int32_t>& asked) { return find_standings(asked, g, memo, setup, states); }
};

// Graphs full of ties and twins (one-film casts, stars), of islands and
// actors alone; a connected one, where a harmonic bound meets the score
// itself at a search's last entry, so a threshold at the score would prune
// the asked actor and its ties; and one
// stretched along its eras, where the landmarks prove most. Every actor is
// asked on its own, so each is the threshold once: at the top, in the
// middle, last, alone, in a small component, with a negative identifier.
// One memo serves every query of a graph, as it serves both measures.
TEST(Standings, EveryActorsRankIsThePlainCount) {
  for (const GraphText& text : {with_negative_actors(random_graph(51, 200, 25, 330, 1)),
                                with_negative_actors(connected_graph(52, 180, 40, 60, 1), false),
                                with_negative_actors(era_graph(53, 260, 90, 6, 20, 1))}) {
    load_texts(text);
    const CollabGraph g = CollabGraph::from_store();
    Checked checked{g};
    for (const auto& [id, score] : checked.closeness) {
      const Standings standings = checked.of({id});
      ASSERT_EQ(standings.by_measure[0].size(), 1u);
      expect_plain(standings.by_measure[0][0], checked.closeness, Order::kAscending);
      expect_plain(standings.by_measure[1][0], checked.harmonic, Order::kDescending);
      EXPECT_EQ(standings.ranked, A.size() - (A.contains(-9) ? 2 : 1));
    }
  }
}

// Several actors share one pass, decided against the worst of their scores.
TEST(Standings, SeveralAskedAtOnceStandAsEachAlone) {
  load_texts(with_negative_actors(random_graph(54, 200, 25, 330, 1)));
  const CollabGraph g = CollabGraph::from_store();
  Checked checked{g};
  std::vector<int32_t> asked;
  for (const auto& [id, score] : checked.closeness) {
    if (id % 23 == 0 || id < 0) asked.push_back(id);
  }
  const Standings together = checked.of(asked);
  ASSERT_EQ(together.by_measure[0].size(), asked.size());
  for (size_t i = 0; i < asked.size(); ++i) {
    EXPECT_EQ(together.by_measure[0][i].id, asked[i]);
    expect_plain(together.by_measure[0][i], checked.closeness, Order::kAscending);
    expect_plain(together.by_measure[1][i], checked.harmonic, Order::kDescending);
  }
}

// The table an actor's answer should end with, from a plain search of the
// store: the count at each distance, those it cannot reach, and the average
// distance to the others it reaches (none when it reaches nobody).
std::string expected_table(const std::map<int32_t, uint32_t>& distances, int digits) {
  std::vector<uint64_t> counts;
  uint64_t distance_sum = 0;
  for (const auto& [actor, d] : distances) {
    if (counts.size() <= d) counts.resize(d + 1);
    ++counts[d];
    distance_sum += d;
  }
  std::string table;
  for (size_t d = 0; d < counts.size(); ++d)
    table += "  " + std::to_string(d) + "\t" + std::to_string(counts[d]) + "\n";
  const uint64_t others = distances.size() - 1;
  table += "  unreachable\t" + std::to_string(A.size() - 1 - others) + "\n";
  if (others > 0) {
    char average[32];
    std::snprintf(average, sizeof average, "%.*g", digits, static_cast<double>(distance_sum) / others);
    table += std::string("  average distance\t") + average + "\n";
  }
  return table;
}

// The value after "MEASURE " in the line, up to its comma.
double printed_value(const std::string& line, const std::string& measure) {
  const size_t at = line.find(": " + measure + " ") + measure.size() + 3;
  return std::stod(line.substr(at, line.find(',', at) - at));
}

bool about_equal(double a, double b) { return std::abs(a - b) <= 1e-12 * std::max(std::abs(a), std::abs(b)); }

// Each actor's answer ends with its distance table, whose counts are those of
// its scores: r and S of closeness r^2 / ((N - 1) S), and the harmonic sum
// of count / d. Every film counts, and every actor, negative identifiers,
// islands and actors alone included; none without the table.
TEST(Standings, EachAnswerEndsWithTheDistancesOfItsScores) {
  for (const GraphText& text :
       {with_negative_actors(random_graph(55, 200, 25, 330, 1)),
        with_negative_actors(with_sub_casts(random_graph(56, 150, 30, 260, 1), 57, 20, true))}) {
    load_texts(text);
    const CollabGraph g = CollabGraph::from_store();
    Checked checked{g};
    for (const auto& [id, score] : checked.closeness) {
      const Standings standings = checked.of({id});
      const std::string lines = standing_lines(standings, g, 17, true);
      const size_t second_end = lines.find('\n', lines.find('\n') + 1) + 1;
      const std::map<int32_t, uint32_t> distances = store_distances(id);
      EXPECT_EQ(lines.substr(second_end), expected_table(distances, 17)) << "actor " << id;
      EXPECT_EQ(standing_lines(standings, g, 17, false), lines.substr(0, second_end)) << "actor " << id;

      double others = 0, distance_sum = 0, harmonic = 0;
      for (const auto& [actor, d] : distances) {
        others += d > 0;
        distance_sum += d;
        harmonic += d > 0 ? 1.0 / d : 0;
      }
      const double closeness = others == 0 ? 0 : others * others / ((A.size() - 1) * distance_sum);
      EXPECT_TRUE(about_equal(printed_value(lines, "closeness"), closeness)) << lines;
      EXPECT_TRUE(about_equal(printed_value(lines, "harmonic"), harmonic)) << lines;
    }
  }
}

}  // namespace
