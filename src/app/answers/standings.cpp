#include "app/answers/standings.h"

#include <optional>

#include "app/progress/progress_bar.h"
#include "centrality/fast/fast_rankings.h"
#include "centrality/standing.h"
#include "console/console.h"
#include "graph/plain_bfs.h"

namespace {

// Actors who reach nobody score +infinity in closeness and 0 in harmonic,
// and no other actor does: they rank after all others, level with each other.
// Their standing needs no search, and a threshold of that worst score would
// make every other actor a contender.
Standing loner_standing(const CollabGraph& g, const std::vector<uint32_t>& component, uint32_t own, uint64_t ranked) {
  uint64_t loners = 0;
  for (uint32_t actor = 0; actor < g.num_actors(); ++actor) {
    loners += g.actor_id(actor) >= 0 && component[actor] == 1 && actor != own;
  }
  const uint64_t others = ranked - (g.actor_id(own) >= 0 ? 1 : 0);
  return Standing{others - loners, loners};
}

// Actors at distance 0, 1, ... up to the farthest reached: the one search of an asked actor.
std::vector<uint64_t> distance_counts(const CollabGraph& g, uint32_t source) {
  PlainBfs search(g);
  search.reach_from(std::span(&source, 1));
  return search.level_sizes();
}

// The score as the rankings compute it from level sizes, to the bit, so that
// it compares with theirs as equal or not exactly.
template <class Measure>
double exact_score(const std::vector<uint64_t>& counts, uint64_t n) {
  Tally<Measure> tally;
  for (uint32_t d = 0; d < counts.size(); ++d) tally.add_level(d, counts[d], n);
  return Measure::score(tally.accumulators(), n);
}

// Decides every ranked actor once, against the worst score asked; one proven
// strictly better than the best score asked needs no exact score. The
// answers come after all the runs, so each run's bar may share the screen.
template <class Measure, class Contenders>
std::vector<StandingOf> standings_in(const std::vector<StandingOf>& asked,
                                     const std::vector<std::vector<uint64_t>>& distances, const CollabGraph& g,
                                     const std::vector<uint32_t>& component, uint64_t ranked, Contenders contenders) {
  const Order order = Measure::kTraits.order;
  std::vector<StandingOf> standings = asked;
  std::optional<double> worst, best;
  for (size_t i = 0; i < standings.size(); ++i) {
    StandingOf& a = standings[i];
    a.score = exact_score<Measure>(distances[i], g.num_actors());
    if (component[a.actor] == 1) continue;
    if (!worst || beats(order, *worst, a.score)) worst = a.score;
    if (!best || beats(order, a.score, *best)) best = a.score;
  }
  const Ranking contending = worst ? contenders(threshold_worse_than(order, *worst), best) : Ranking{};
  for (StandingOf& a : standings) {
    a.standing = component[a.actor] == 1 ? loner_standing(g, component, a.actor, ranked)
                                         : standing_among(contending, order, a.score, a.id);
  }
  return standings;
}

std::string standing_line(const CollabGraph& g, const StandingOf& a, const char* measure, double printed,
                          uint64_t ranked, int digits) {
  std::string line;
  append_number(line, a.id);
  line += ' ';
  line += g.actor_name(a.actor);
  line += ": ";
  line += measure;
  line += ' ';
  append_general(line, printed, digits);
  line += a.id >= 0 ? ", rank " : ", not ranked (a negative identifier), but would be rank ";
  append_number(line, static_cast<int64_t>(a.standing.better + 1));
  line += " of ";
  append_number(line, static_cast<int64_t>(ranked));
  line += " (";
  append_number(line, static_cast<int64_t>(a.standing.equal));
  line += " equal)\n";
  return line;
}

void append_row(std::string& lines, std::string_view label, uint64_t count) {
  lines += "  ";
  lines += label;
  lines += '\t';
  append_number(lines, static_cast<int64_t>(count));
  lines += '\n';
}

// The rows of the counts at each distance, the unreachable and the average
// distance over the others reached, when there are any: the closeness score's
// r and S, as its tally adds them.
std::string distance_table(const std::vector<uint64_t>& counts, uint64_t n, int digits) {
  std::string lines;
  uint64_t reached = 0, distance_sum = 0;
  for (uint64_t d = 0; d < counts.size(); ++d) {
    append_row(lines, std::to_string(d), counts[d]);
    reached += counts[d];
    distance_sum += d * counts[d];
  }
  append_row(lines, "unreachable", n - reached);
  if (reached > 1) {
    lines += "  average distance\t";
    append_general(lines, static_cast<double>(distance_sum) / static_cast<double>(reached - 1), digits);
    lines += '\n';
  }
  return lines;
}

uint64_t ranked_actors(const CollabGraph& g) {
  uint64_t ranked = 0;
  for (uint32_t actor = 0; actor < g.num_actors(); ++actor) ranked += g.actor_id(actor) >= 0;
  return ranked;
}

}  // namespace

Standings find_standings(const std::vector<int32_t>& asked, const CollabGraph& g, SearchMemo& memo,
                         const RunSetup& setup, size_t search_states) {
  std::vector<StandingOf> each;
  for (int32_t id : asked) {
    if (const std::optional<uint32_t> actor = g.position_of(id)) each.push_back(StandingOf{*actor, id, 0, {}});
  }
  Standings standings;
  standings.ranked = ranked_actors(g);
  for (const StandingOf& a : each) standings.distances.push_back(distance_counts(g, a.actor));
  for_each_measure(ProgramMeasures{}, [&]<class Measure, size_t i>() {
    standings.by_measure[i] = standings_in<Measure>(
        each, standings.distances, g, memo.components(), standings.ranked,
        [&](double threshold, std::optional<double> better) {
          return with_progress_bar(
              MeasureTexts<Measure>::kName, setup.progress,
              [&] { return fast_contenders<Measure>(threshold, better, g, memo, setup, search_states); }, true);
        });
  });
  return standings;
}

std::string standing_lines(const Standings& standings, const CollabGraph& g, int digits, bool with_distances) {
  std::string lines;
  for (size_t a = 0; a < standings.distances.size(); ++a) {
    for_each_measure(ProgramMeasures{}, [&]<class Measure, size_t i>() {
      const StandingOf& s = standings.by_measure[i][a];
      lines += standing_line(g, s, MeasureTexts<Measure>::kName, Measure::printed(s.score), standings.ranked, digits);
    });
    if (with_distances) lines += distance_table(standings.distances[a], g.num_actors(), digits);
  }
  return lines;
}
