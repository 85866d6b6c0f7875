// What a synthetic IMDb is made of, before it is written as rows: titles of
// IMDb's kinds in about the real shares (most of them TV episodes, each of a
// series), people who perform, crew, and people credited nowhere, and the
// casts of every title that is not an episode, drawn as a cast graph.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "cast_graph.h"
#include "random.h"

namespace synthetic {

struct ImdbSize {
  std::int64_t titles;
  std::int64_t names;
  std::uint64_t seed;
};

enum class TitleKind : std::uint8_t {
  episode,
  short_film,
  movie,
  video,
  series,
  tv_movie,
  mini_series,
  special,
  video_game,
  tv_short,
  count
};

std::string_view title_type(TitleKind kind);

struct TitleFacts {
  TitleKind kind;
  bool adult;
  bool self_show;  // its performers appear as themselves
  std::int16_t year;  // 0 when it has none
  std::int32_t film;  // its cast in the cast graph; -1 for an episode
  std::int32_t series;  // an episode's series, by title index; -1 otherwise
};

enum class Role : std::uint8_t { performer, crew, uncredited };

struct Catalogue {
  std::uint64_t seed;
  std::vector<TitleFacts> titles;
  std::vector<std::int32_t> title_ids;  // tconst numbers, ascending
  std::vector<std::int32_t> name_ids;  // nconst numbers, ascending
  std::vector<Role> roles;  // by name index
  std::vector<std::int32_t> performers;  // the name index of each actor of the cast graph
  std::vector<std::int32_t> crew;  // name indices of the crew
  std::vector<double> crew_weights;  // how busy each of them is
  Graph casts;  // by film of the cast graph
};

Catalogue make_catalogue(const ImdbSize& size);

// A performer is an actress or an actor for life.
bool is_actress(const Catalogue& c, std::size_t name);

// Streams of randomness, one per use, so that each part of the output can
// change without disturbing the others.
enum ImdbStream : std::uint64_t {
  kKindStream = 11,
  kPeopleStream,
  kSeriesStream,
  kTitleRowStream,
  kEpisodeRowStream,
  kNameRowStream,
  kPrincipalsStream = 1 << 20,  // plus the title index: each title's principals on their own
  kSeriesCrewStream = 1ULL << 40,  // plus the series' title index
};

}  // namespace synthetic
