// The --rank query: where asked actors stand in each ranking, exactly, without
// ranking anybody. Each measure decides every ranked actor once, against the
// worst of the asked actors' scores as a fixed last score (see
// centrality/standing.h), and proves better than the best of them those it
// can; only the others get an exact score.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/common/program_measures.h"
#include "centrality/fast/search_memo.h"
#include "centrality/frame/run_frame.h"
#include "centrality/standing.h"
#include "graph/collab_graph.h"

// One asked actor's score in one measure and where it stands.
struct StandingOf {
  uint32_t actor;  // in the compact graph
  int32_t id;
  double score;
  Standing standing;
};

struct Standings {
  // Per measure, in the program's order, the asked actors in the order asked.
  std::array<std::vector<StandingOf>, ProgramMeasures::kCount> by_measure;
  // Per asked actor, in order, how many actors are at distance 0, 1, ... up
  // to the farthest it reaches: its one search, which both scores come from.
  std::vector<std::vector<uint64_t>> distances;
  uint64_t ranked = 0;  // actors with identifiers from 0
};

// The asked actors' scores and standings in every measure.
Standings find_standings(const std::vector<int32_t>& asked, const CollabGraph& g, SearchMemo& memo,
                         const RunSetup& setup, size_t search_states);

// Per asked actor, in order, one line per measure, in the program's order, as
// "ID NAME: closeness VALUE, rank R of M (E equal)": its score as the result
// files print it, 1 + the ranked actors that score strictly better, how many
// actors are ranked, and how many others share its score. An actor with a
// negative identifier is counted in every score but not ranked, so its line
// says where it would stand. With distances, its distance table follows: a
// row "  D<TAB>COUNT" per distance D from 0 to the farthest reached, then
// "  unreachable<TAB>COUNT" (of the other actors, negative identifiers
// included), then "  average distance<TAB>VALUE" over the other actors it
// reaches, printed as the scores, but for an actor who reaches nobody.
std::string standing_lines(const Standings& standings, const CollabGraph& g, int digits, bool with_distances);
