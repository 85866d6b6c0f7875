/*
 * Writes the title, episode and name tables, each in one pass over the catalogue in index order,
 * which keeps the rows sorted by identifier. Kinds, years, series and roles come from the
 * catalogue; the other values are drawn while the row is written. Each table has one generator on
 * its own stream, shared by all its rows, so an added or reordered draw changes what follows in
 * that table but not in the others.
 */
#include "imdb_rows.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "gzip_file.h"
#include "imdb_fields.h"

namespace synthetic {

namespace {

template <std::size_t N>
std::string_view any_of(const std::array<std::string_view, N>& choices, Rng& rng) {
  return choices[rng.below(N)];
}

constexpr std::array<std::string_view, 12> kGenres = {"Drama",   "Comedy",    "Documentary", "Action",
                                                      "Romance", "Thriller",  "Crime",       "Horror",
                                                      "Family",  "Talk-Show", "Reality-TV",  "Short"};

// put_item(i) for i below count, with commas between them; "\N" for none.
template <class PutItem>
void put_list(GzipFile& out, std::size_t count, PutItem put_item) {
  if (count == 0) return out.put(kMissing);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) out.put(",");
    put_item(i);
  }
}

// Takes neighbours from a random start, wrapping at the end, so up to three genres never repeat: a
// start of 11 with a count of 3 gives Short, Drama, Comedy. One title in twenty has none.
void put_genres(GzipFile& out, Rng& rng) {
  const std::size_t count = rng.chance(0.05) ? 0 : 1 + rng.below(3), first = rng.below(kGenres.size());
  put_list(out, count, [&](std::size_t i) { out.put(kGenres[(first + i) % kGenres.size()]); });
}

// The ranges are 70 to 149 minutes for films, 20 to 59 for episodes and series, 2 to 29 for shorts
// and 20 to 119 for the rest.
int runtime_minutes(TitleKind kind, Rng& rng) {
  switch (kind) {
    case TitleKind::movie:
    case TitleKind::tv_movie:
      return 70 + static_cast<int>(rng.below(80));
    case TitleKind::episode:
    case TitleKind::series:
      return 20 + static_cast<int>(rng.below(40));
    case TitleKind::short_film:
    case TitleKind::tv_short:
      return 2 + static_cast<int>(rng.below(28));
    default:
      return 20 + static_cast<int>(rng.below(100));
  }
}

}  // namespace

void write_title_basics(const Catalogue& c, const std::filesystem::path& path) {
  GzipFile out(path);
  Rng rng(c.seed, kTitleRowStream);
  out.put("tconst\ttitleType\tprimaryTitle\toriginalTitle\tisAdult\tstartYear\tendYear\truntimeMinutes\tgenres\n");
  for (std::size_t i = 0; i < c.titles.size(); ++i) {
    const TitleFacts& t = c.titles[i];
    // The numbers in an "Episode #" title are drawn freely and need not match the season and
    // episode that write_title_episode gives the same title.
    const std::string title =
        t.kind == TitleKind::episode && rng.chance(0.4)
            ? "Episode #" + std::to_string(1 + rng.below(20)) + "." + std::to_string(1 + rng.below(30))
            : spelled(i, kTitleSalt, rng);
    put_tconst(out, c, i);
    out.tab();
    out.put(title_type(t.kind));
    out.tab();
    out.put(title);
    out.tab();
    // Another salt with the same index spells a different title.
    out.put(rng.chance(0.1) ? spelled(i, kTitleSalt + 1, rng) : title);
    out.tab();
    out.put(t.adult ? "1" : "0");
    out.tab();
    put_year(out, t.year);
    // Only a series or mini-series with a start year can end, 0 to 14 years after it. For the
    // rest, the 0 becomes "\N".
    const bool ended =
        (t.kind == TitleKind::series || t.kind == TitleKind::mini_series) && t.year != 0 && rng.chance(0.6);
    out.tab();
    put_year(out, ended ? t.year + static_cast<int>(rng.below(15)) : 0);
    out.tab();
    if (rng.chance(0.3))
      out.put(kMissing);
    else
      out.put(static_cast<std::int64_t>(runtime_minutes(t.kind, rng)));
    out.tab();
    put_genres(out, rng);
    out.end_row();
  }
  out.close();
}

void write_title_episode(const Catalogue& c, const std::filesystem::path& path) {
  GzipFile out(path);
  Rng rng(c.seed, kEpisodeRowStream);
  std::vector<std::int32_t> episodes_so_far(c.titles.size(), 0);
  out.put("tconst\tparentTconst\tseasonNumber\tepisodeNumber\n");
  for (std::size_t i = 0; i < c.titles.size(); ++i) {
    const TitleFacts& t = c.titles[i];
    if (t.kind != TitleKind::episode) continue;
    // Counts within the series, from 0, in seasons of 13: k = 12 is season 1 episode 13, and k =
    // 13 is season 2 episode 1. An episode's series must be a valid title index.
    const std::int32_t k = episodes_so_far[t.series]++;
    put_tconst(out, c, i);
    out.tab();
    put_tconst(out, c, t.series);
    // The counter has already moved on, so an unnumbered episode leaves a gap in its season. The
    // literal ends the row itself.
    if (rng.chance(0.08)) {
      out.put("\t\\N\t\\N\n");
      continue;
    }
    out.tab();
    out.put(static_cast<std::int64_t>(1 + k / 13));
    out.tab();
    out.put(static_cast<std::int64_t>(1 + k % 13));
    out.end_row();
  }
  out.close();
}

namespace {

constexpr std::array<std::string_view, 8> kCrewProfessions = {"director,writer",
                                                              "producer",
                                                              "composer,music_department",
                                                              "cinematographer,camera_department",
                                                              "editor,editorial_department",
                                                              "writer",
                                                              "production_designer,art_department",
                                                              "miscellaneous"};

// Up to four titles, drawn from the whole catalogue and not from the person's credits in
// title.principals.
void put_known_for(GzipFile& out, const Catalogue& c, Rng& rng) {
  put_list(out, rng.below(5), [&](std::size_t) { put_tconst(out, c, rng.below(c.titles.size())); });
}

}  // namespace

void write_name_basics(const Catalogue& c, const std::filesystem::path& path) {
  GzipFile out(path);
  Rng rng(c.seed, kNameRowStream);
  out.put("nconst\tprimaryName\tbirthYear\tdeathYear\tprimaryProfession\tknownForTitles\n");
  for (std::size_t i = 0; i < c.name_ids.size(); ++i) {
    put_nconst(out, c, i);
    out.tab();
    out.put(spelled(i, kNameSalt, rng));
    const int born = rng.chance(0.25) ? 1850 + static_cast<int>(rng.below(160)) : 0;
    out.tab();
    put_year(out, born);
    const int died = born != 0 && rng.chance(0.3) ? born + 40 + static_cast<int>(rng.below(50)) : 0;
    out.tab();
    // A death beyond 2025 is written as missing: born in 1990 and dead at 60 would be 2050, so the
    // person counts as living.
    put_year(out, died <= 2025 ? died : 0);
    out.tab();
    switch (c.roles[i]) {
      case Role::performer:
        // The same test picks the category in title.principals, so the two files agree on each
        // performer.
        out.put(is_actress(c, i) ? "actress" : "actor");
        if (rng.chance(0.1)) out.put(",soundtrack");
        break;
      case Role::crew:
        out.put(any_of(kCrewProfessions, rng));
        break;
      case Role::uncredited:
        out.put(rng.chance(0.5) ? kMissing : "miscellaneous");
        break;
    }
    out.tab();
    put_known_for(out, c, rng);
    out.end_row();
  }
  out.close();
}

}  // namespace synthetic
