// igraph's default error handler aborts, so a failing call ends the run loudly
// instead of returning scores nobody computed.
#include "igraph_peer.h"

#include <igraph.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "report.h"

namespace {

// Every pair of actors sharing at least one film, once, lower position first.
std::vector<igraph_integer_t> co_appearance_ends(const CollabGraph& g) {
  std::vector<igraph_integer_t> ends;
  // Holds, for each actor, the last u it was paired with. Since u only ascends, the stamps of
  // earlier actors never need clearing, and the starting maximum can't equal a real position. If
  // actors 0 and 2 share two films, the first film stamps paired_with[2] = 0 and the second finds
  // the stamp and adds nothing.
  std::vector<uint32_t> paired_with(g.num_actors(), std::numeric_limits<uint32_t>::max());
  for (uint32_t u = 0; u < g.num_actors(); ++u)
    for (uint32_t film : g.films_of(u))
      for (uint32_t v : g.actors_of(film))
        if (v > u && paired_with[v] != u) {
          paired_with[v] = u;
          ends.push_back(u);
          ends.push_back(v);
        }
  return ends;
}

class PeerGraph {
 public:
  explicit PeerGraph(const CollabGraph& g) {
    // A flat list in which entries 2i and 2i+1 are the ends of edge i. The view borrows this
    // storage without copying, so ends has to stay alive until igraph_create has built its own
    // graph from it.
    const std::vector<igraph_integer_t> ends = co_appearance_ends(g);
    igraph_vector_int_t view;
    igraph_create(&graph_, igraph_vector_int_view(&view, ends.data(), static_cast<igraph_integer_t>(ends.size())),
                  g.num_actors(), IGRAPH_UNDIRECTED);
  }
  ~PeerGraph() { igraph_destroy(&graph_); }
  // The igraph_t owns memory that the destructor releases; a copied wrapper would release it a
  // second time.
  PeerGraph(const PeerGraph&) = delete;
  PeerGraph& operator=(const PeerGraph&) = delete;

  const igraph_t* get() const { return &graph_; }

 private:
  igraph_t graph_;
};

// igraph's unnormalised closeness is 1/S, S the distance sum over the r actors
// reached; the ranking's farness is the reciprocal of r^2 / ((N-1) S).
double farness(double igraph_closeness, igraph_integer_t reached, igraph_integer_t n) {
  // With nobody reached there is no distance sum to invert, and the formula below would divide by
  // zero.
  if (reached == 0) return std::numeric_limits<double>::infinity();
  const double r = static_cast<double>(reached);
  // With n = 5 and two actors reached at distances 1 and 2, S is 3 and igraph gives 1/3, so the
  // farness is 4 * 3 / 4 = 3.
  return static_cast<double>(n - 1) * (1.0 / igraph_closeness) / (r * r);
}

std::vector<double> farness_of_all(const igraph_t* graph) {
  igraph_vector_t closeness;
  igraph_vector_int_t reached;
  // Size 0 is enough: igraph resizes its result vectors to the vertices asked for.
  igraph_vector_init(&closeness, 0);
  igraph_vector_int_init(&reached, 0);
  igraph_closeness(graph, &closeness, &reached, nullptr, igraph_vss_all(), IGRAPH_ALL, nullptr, false);
  const igraph_integer_t n = igraph_vcount(graph);
  std::vector<double> scores(n);
  for (igraph_integer_t v = 0; v < n; ++v) scores[v] = farness(VECTOR(closeness)[v], VECTOR(reached)[v], n);
  igraph_vector_int_destroy(&reached);
  igraph_vector_destroy(&closeness);
  return scores;
}

std::vector<double> harmonic_of_all(const igraph_t* graph) {
  igraph_vector_t harmonic;
  igraph_vector_init(&harmonic, 0);
  // The final false asks for unnormalised sums of inverse distances, which are used as they come,
  // unlike closeness, which needs converting.
  igraph_harmonic_centrality(graph, &harmonic, igraph_vss_all(), IGRAPH_ALL, nullptr, false);
  std::vector<double> scores(VECTOR(harmonic), VECTOR(harmonic) + igraph_vector_size(&harmonic));
  igraph_vector_destroy(&harmonic);
  return scores;
}

PeerScores peer_scores(const igraph_t* graph, Measure m) {
  PeerScores scores;
  // The conversion to farness falls inside the timed stage. Any measure not named closeness takes
  // the harmonic branch.
  scores.usage = measure_stage(
      [&] { scores.by_actor = measure_name(m) == "closeness" ? farness_of_all(graph) : harmonic_of_all(graph); });
  print_stage(measure_name(m) + " [igraph, every actor]", scores.usage);
  return scores;
}

}  // namespace

bool run_igraph_peer(const CollabGraph& g, const std::vector<Measure>& measures, const OnPeerScores& on_scores) {
  // The graph has to be built inside the timed lambda yet outlive it, and PeerGraph can be neither
  // copied nor moved, so it is emplaced here.
  std::optional<PeerGraph> graph;
  print_stage("co-appearance graph [igraph]", measure_stage([&] { graph.emplace(g); }));
  print_detail(std::to_string(igraph_vcount(graph->get())) + " vertices, " +
               std::to_string(igraph_ecount(graph->get())) + " edges (each sharing pair once)");
  for (Measure m : measures) on_scores(m, peer_scores(graph->get(), m));
  return true;
}
