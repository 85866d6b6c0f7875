#include "imdb_catalogue.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace synthetic {

namespace {

struct KindShape {
  std::string_view type;
  double share;  // of all titles
  double adult;  // chance that a title of the kind is adult
  double self_show;  // chance that its performers appear as themselves
  double no_year;  // chance that it has no startYear
};

// About the shares of IMDb's own files.
constexpr std::array<KindShape, static_cast<int>(TitleKind::count)> kKinds = {{
    {"tvEpisode", 0.767, 0.002, 0.0, 0.12},  // self_show comes from the series
    {"short", 0.09, 0.002, 0.2, 0.05},
    {"movie", 0.065, 0.03, 0.06, 0.04},
    {"video", 0.025, 0.2, 0.1, 0.05},
    {"tvSeries", 0.025, 0.002, 0.25, 0.02},
    {"tvMovie", 0.013, 0.002, 0.05, 0.03},
    {"tvMiniSeries", 0.005, 0.001, 0.2, 0.02},
    {"tvSpecial", 0.004, 0.001, 0.5, 0.03},
    {"videoGame", 0.004, 0.001, 0.02, 0.05},
    {"tvShort", 0.002, 0.001, 0.2, 0.05},
}};

constexpr double kPerformerShare = 0.45;  // of the names; then the crew,
constexpr double kCrewShare = 0.40;  // and the rest credited nowhere
constexpr double kCastPerFilm = 4.6;  // performer rows of a title that is not an episode
constexpr int kMostPrincipalCast = 10;
constexpr double kIdGaps = 0.2;  // share of identifier values IMDb never used
constexpr double kSeriesLengthTail = 1.1;  // Pareto exponent of the episodes per series
constexpr int kFirstYear = 1894, kLastYear = 2025;

TitleKind random_kind(Rng& rng) {
  double x = rng.uniform() * 1.001;  // the shares add up to 1.0
  for (std::size_t k = 0; k + 1 < kKinds.size(); ++k) {
    if (x < kKinds[k].share) return static_cast<TitleKind>(k);
    x -= kKinds[k].share;
  }
  return static_cast<TitleKind>(kKinds.size() - 1);
}

// Most titles are recent.
std::int16_t random_year(Rng& rng) {
  return static_cast<std::int16_t>(kFirstYear + std::sqrt(rng.uniform()) * (kLastYear - kFirstYear));
}

std::vector<std::int32_t> ascending_ids(std::int64_t count, Rng& rng) {
  std::vector<std::int32_t> ids(static_cast<std::size_t>(count));
  std::int32_t value = 1;
  for (auto& id : ids) {
    while (rng.chance(kIdGaps)) ++value;
    id = value++;
  }
  return ids;
}

bool is_series(TitleKind kind) { return kind == TitleKind::series || kind == TitleKind::mini_series; }

std::vector<TitleFacts> make_titles(std::int64_t count, Rng& rng) {
  std::vector<TitleFacts> titles(static_cast<std::size_t>(count));
  for (TitleFacts& t : titles) {
    t.kind = random_kind(rng);
    const KindShape& shape = kKinds[static_cast<int>(t.kind)];
    t.adult = rng.chance(shape.adult);
    t.self_show = rng.chance(shape.self_show);
    t.year = rng.chance(shape.no_year) ? 0 : random_year(rng);
    t.film = t.series = -1;
  }
  if (std::none_of(titles.begin(), titles.end(), [](const TitleFacts& t) { return is_series(t.kind); }))
    titles.front().kind = TitleKind::series;  // so that every episode has one
  return titles;
}

// Long-running series have thousands of episodes, most have a few.
void attach_episodes(std::vector<TitleFacts>& titles, Rng& rng) {
  std::vector<int> series;
  for (std::size_t i = 0; i < titles.size(); ++i)
    if (is_series(titles[i].kind)) series.push_back(static_cast<int>(i));
  std::vector<double> lengths(series.size());
  for (double& length : lengths) length = rng.pareto(kSeriesLengthTail);
  const WeightedPicker pick_series(lengths);
  for (TitleFacts& t : titles)
    if (t.kind == TitleKind::episode) t.series = series[pick_series.pick(rng, 0, series.size())];
  for (TitleFacts& t : titles) {
    if (t.kind != TitleKind::episode) continue;
    const TitleFacts& parent = titles[t.series];
    t.self_show = parent.self_show;
    if (t.year != 0 && parent.year != 0) t.year = std::min<std::int16_t>(kLastYear, parent.year + rng.below(8));
  }
}

}  // namespace

bool is_actress(const Catalogue& c, std::size_t name) {
  std::uint64_t state = c.seed ^ (name * 0x2545f4914f6cdd1dULL);
  return splitmix64(state) % 100 < 42;
}

std::string_view title_type(TitleKind kind) { return kKinds[static_cast<int>(kind)].type; }

Catalogue make_catalogue(const ImdbSize& size) {
  Catalogue c;
  c.seed = size.seed;
  Rng kinds(size.seed, kKindStream);
  c.titles = make_titles(size.titles, kinds);
  attach_episodes(c.titles, kinds);
  c.title_ids = ascending_ids(size.titles, kinds);

  Rng people(size.seed, kPeopleStream);
  c.name_ids = ascending_ids(size.names, people);
  const std::vector<int> shuffled = shuffled_indices(size.names, people);
  const auto performers = static_cast<std::size_t>(std::max<double>(1, kPerformerShare * size.names));
  const auto crew = static_cast<std::size_t>(kCrewShare * size.names);
  c.roles.assign(shuffled.size(), Role::uncredited);
  for (std::size_t i = 0; i < shuffled.size(); ++i) {
    const bool performs = i < performers;
    if (performs)
      c.performers.push_back(shuffled[i]);
    else if (i < performers + crew)
      c.crew.push_back(shuffled[i]);
    c.roles[shuffled[i]] = performs ? Role::performer : i < performers + crew ? Role::crew : Role::uncredited;
  }
  if (c.crew.empty()) c.crew.push_back(c.performers.front());
  for (std::size_t i = 0; i < c.crew.size(); ++i) c.crew_weights.push_back(std::min(50.0, people.pareto(1.5)));

  std::int64_t films = 0;
  for (TitleFacts& t : c.titles)
    if (t.kind != TitleKind::episode) t.film = static_cast<std::int32_t>(films++);
  c.casts = generate_graph({static_cast<std::int64_t>(c.performers.size()), films,
                            static_cast<std::int64_t>(kCastPerFilm * films), size.seed, kMostPrincipalCast});
  return c;
}

}  // namespace synthetic
