#include "cast_graph.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

#include "random.h"

namespace synthetic {

namespace {

constexpr std::uint64_t kCastGraphStream = 1;

// Shape parameters, tuned so that the co-appearance graph has one giant
// component with an average distance of about 4 steps, at any size.
constexpr double kIdleActorFraction = 0.03;  // actors with no film at all
constexpr int kActorsPerIsland = 250;  // one island per this many actors
constexpr int kFilmsPerIsland = 20;  // and at most one per this many films
constexpr double kActivityTail = 2.6;  // Pareto exponent of careers
constexpr double kMaxActivity = 40.0;  // the average actor weighs about 0.6
constexpr double kStarExponent = 1.3;  // how much more stars weigh in large films
constexpr double kStarCastHalf = 40.0;  // cast size at which half the slots go to stars
constexpr double kCastTail = 1.8;  // Pareto exponent of cast sizes
constexpr double kEraReach = 0.015;  // share of main actors on each side of a film's era
constexpr double kStarEraReach = 0.07;  // the same for stars
constexpr int kPickAttempts = 32;

// Takes the next `count` entries from a shuffled pool.
std::vector<int> take(const std::vector<int>& pool, std::size_t& next, std::size_t count) {
  std::vector<int> taken(pool.begin() + next, pool.begin() + next + count);
  next += count;
  return taken;
}

// An island is a small troupe that only works together: its first film casts
// everybody, later ones the lead plus some of the others, so it stays one
// small connected component.
void add_island(Graph& g, const std::vector<int>& troupe, const std::vector<int>& films, Rng& rng) {
  g.casts[films[0]] = troupe;
  for (std::size_t f = 1; f < films.size(); ++f) {
    Cast& cast = g.casts[films[f]];
    cast.push_back(troupe[0]);
    for (std::size_t m = 1; m < troupe.size(); ++m)
      if (rng.chance(0.5)) cast.push_back(troupe[m]);
  }
}

// Cast size of the one film whose Pareto draw is `draw`, at the given scale.
// Sizes saturate smoothly towards `cap` rather than piling up at it.
std::int64_t cast_size(double draw, double scale, std::int64_t cap) {
  const double raw = scale * (draw - 1.0);
  return 1 + static_cast<std::int64_t>(raw / (1.0 + raw / static_cast<double>(cap)));
}

std::int64_t total_cast(const std::vector<double>& draws, double scale, std::int64_t cap) {
  std::int64_t total = 0;
  for (double d : draws) total += cast_size(d, scale, cap);
  return total;
}

// Heavy-tailed cast sizes, scaled so that they add up to about `target`.
std::vector<std::int64_t> cast_sizes(std::size_t films, std::int64_t target, std::int64_t cap, Rng& rng) {
  std::vector<double> draws(films);
  for (double& d : draws) d = rng.pareto(kCastTail);
  double lo = 0.0, hi = 1.0;
  while (hi < 1e12 && total_cast(draws, hi, cap) < target) hi *= 2;
  for (int step = 0; step < 60; ++step) {
    const double mid = (lo + hi) / 2;
    (total_cast(draws, mid, cap) < target ? lo : hi) = mid;
  }
  std::vector<std::int64_t> sizes(films);
  for (std::size_t f = 0; f < films; ++f) sizes[f] = cast_size(draws[f], hi, cap);
  return sizes;
}

// Main actors are lined up by era (their position in the main pool) and a
// film casts from the eras around its own, so collaborators cluster the way
// they do over decades of real cinema; stars reach further in time.
struct Era {
  std::size_t lo, hi;  // range of main actor positions
};

Era era_around(std::size_t centre, std::size_t reach, std::size_t actors) {
  return {centre > reach ? centre - reach : 0, std::min(actors, centre + reach + 1)};
}

// Shifted to start at zero, so most actors barely work beyond their debut,
// and capped, since even a star's career has room for only so many films.
std::vector<double> activity_weights(std::size_t actors, Rng& rng) {
  std::vector<double> weights(actors);
  for (double& w : weights) w = std::min(kMaxActivity, rng.pareto(kActivityTail) - 1.0);
  return weights;
}

std::vector<double> powered(std::vector<double> weights, double exponent) {
  for (double& w : weights) w = std::pow(w, exponent);
  return weights;
}

class MainCasting {
 public:
  MainCasting(const std::vector<int>& actors, std::int64_t total_actors, Rng& rng)
      : actors_(actors),
        reach_(era_reach(kEraReach)),
        star_reach_(era_reach(kStarEraReach)),
        weights_(activity_weights(actors.size(), rng)),
        everyone_(weights_),
        stars_(powered(weights_, kStarExponent)),
        last_film_(total_actors, -1) {}

  // No film casts more than a quarter of the actors it can pick from.
  std::int64_t max_cast(std::int64_t cap) const {
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(actors_.size()) / 4, 1, cap);
  }

  void cast(Graph& g, const std::vector<int>& films, const std::vector<std::int64_t>& sizes, Rng& rng) {
    std::vector<std::size_t> centres(films.size());
    for (auto& c : centres) c = rng.below(actors_.size());
    std::vector<Cast> debuts = assign_debuts(sizes, centres);
    for (std::size_t f = 0; f < films.size(); ++f) {
      Cast& cast = g.casts[films[f]];
      cast = std::move(debuts[f]);
      for (int actor : cast) last_film_[actor] = films[f];
      fill(cast, films[f], sizes[f], centres[f], rng);
    }
  }

 private:
  std::size_t era_reach(double fraction) const {
    return std::max<std::size_t>(1, static_cast<std::size_t>(fraction * static_cast<double>(actors_.size())));
  }

  // Every main actor debuts in one slot of a film of their own era, so none
  // ends up without a film.
  std::vector<Cast> assign_debuts(const std::vector<std::int64_t>& sizes,
                                  const std::vector<std::size_t>& centres) const {
    std::vector<int> by_era(sizes.size());
    std::iota(by_era.begin(), by_era.end(), 0);
    std::stable_sort(by_era.begin(), by_era.end(), [&](int a, int b) { return centres[a] < centres[b]; });
    std::vector<int> slot_film;
    for (int f : by_era) slot_film.insert(slot_film.end(), sizes[f], f);

    std::vector<Cast> debuts(sizes.size());
    const std::size_t slots = slot_film.size(), actors = actors_.size(), count = std::min(slots, actors);
    for (std::size_t i = 0; i < count; ++i) debuts[slot_film[i * slots / count]].push_back(actors_[i * actors / count]);
    return debuts;
  }

  // Remaining slots go by activity; the larger the film, the more of them
  // go to stars.
  void fill(Cast& cast, int film, std::int64_t size, std::size_t centre, Rng& rng) {
    const double star_share = static_cast<double>(size) / (static_cast<double>(size) + kStarCastHalf);
    // A big production needs a wider range of eras to find its cast.
    const std::size_t wanted = static_cast<std::size_t>(size);
    const Era era = era_around(centre, std::max(reach_, wanted), actors_.size());
    const Era star_era = era_around(centre, std::max(star_reach_, wanted), actors_.size());
    while (static_cast<std::int64_t>(cast.size()) < size) {
      const bool star = rng.chance(star_share);
      const int actor = pick_new_actor(star ? stars_ : everyone_, star ? star_era : era, film, rng);
      if (actor < 0) return;
      cast.push_back(actor);
    }
  }

  // An actor not yet in `film`, or -1 when the picks keep hitting actors
  // already cast.
  int pick_new_actor(const WeightedPicker& picker, Era era, int film, Rng& rng) {
    for (int attempt = 0; attempt < kPickAttempts; ++attempt) {
      const int actor = actors_[picker.pick(rng, era.lo, era.hi)];
      if (last_film_[actor] != film) {
        last_film_[actor] = film;
        return actor;
      }
    }
    return -1;
  }

  const std::vector<int>& actors_;
  std::size_t reach_;
  std::size_t star_reach_;
  std::vector<double> weights_;
  WeightedPicker everyone_;
  WeightedPicker stars_;
  std::vector<int> last_film_;
};

}  // namespace

Graph generate_graph(const CastShape& o) {
  Rng rng(o.seed, kCastGraphStream);
  Graph g;
  g.casts.resize(o.films);
  const std::vector<int> actor_pool = shuffled_indices(o.actors, rng);
  const std::vector<int> film_pool = shuffled_indices(o.films, rng);
  std::size_t next_actor = static_cast<std::size_t>(std::llround(kIdleActorFraction * o.actors));
  std::size_t next_film = 0;

  const std::int64_t islands = std::min(o.actors / kActorsPerIsland, o.films / kFilmsPerIsland);
  std::int64_t island_relations = 0;
  for (std::int64_t i = 0; i < islands; ++i) {
    const auto troupe = take(actor_pool, next_actor, rng.between(2, 8));
    const auto films = take(film_pool, next_film, rng.between(1, 3));
    add_island(g, troupe, films, rng);
    for (int f : films) island_relations += static_cast<std::int64_t>(g.casts[f].size());
  }

  const std::vector<int> main_actors(actor_pool.begin() + next_actor, actor_pool.end());
  const std::vector<int> main_films(film_pool.begin() + next_film, film_pool.end());
  if (main_actors.empty() || main_films.empty()) return g;
  MainCasting casting(main_actors, o.actors, rng);
  const auto sizes = cast_sizes(main_films.size(), o.relations - island_relations, casting.max_cast(o.max_cast), rng);
  casting.cast(g, main_films, sizes, rng);
  return g;
}

}  // namespace synthetic
