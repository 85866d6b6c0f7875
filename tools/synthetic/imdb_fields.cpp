/*
 * Turns catalogue indices, years and generated names into the text of single fields. Callers add
 * the tabs and row ends themselves, and pass in the generator that names draw from.
 */
#include "imdb_fields.h"

#include <cstdio>

#include "names.h"

namespace synthetic {

namespace {

constexpr double kAccentedChance = 0.02;

void put_id(GzipFile& out, char a, char b, std::int32_t number) {
  char text[24];
  out.put(std::string_view(text, std::snprintf(text, sizeof text, "%c%c%07d", a, b, number)));
}

}  // namespace

void put_tconst(GzipFile& out, const Catalogue& c, std::size_t title) { put_id(out, 't', 't', c.title_ids[title]); }
void put_nconst(GzipFile& out, const Catalogue& c, std::size_t name) { put_id(out, 'n', 'm', c.name_ids[name]); }
void put_nconst_number(GzipFile& out, std::int32_t number) { put_id(out, 'n', 'm', number); }

void put_year(GzipFile& out, int year) {
  if (year == 0) return out.put(kMissing);
  out.put(static_cast<std::int64_t>(year));
}

std::string spelled(std::uint64_t index, std::uint64_t salt, Rng& rng) {
  std::string text = make_name(index, salt);
  // The first syllable is two ASCII letters, so position 2 exists and falls between whole
  // characters: "Bado" would become "Baédo".
  if (rng.chance(kAccentedChance)) text.insert(2, "\xc3\xa9");
  return text;
}

}  // namespace synthetic
