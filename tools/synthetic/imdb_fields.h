// Fields written as IMDb writes them: identifiers with their prefix and at
// least seven digits, "\N" for what is missing, UTF-8 names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gzip_file.h"
#include "imdb_catalogue.h"

namespace synthetic {

inline constexpr std::string_view kMissing = "\\N";

void put_tconst(GzipFile& out, const Catalogue& c, std::size_t title);
void put_nconst(GzipFile& out, const Catalogue& c, std::size_t name);
// Also for a number beyond every name, which names nobody.
void put_nconst_number(GzipFile& out, std::int32_t number);
// "\N" for 0.
void put_year(GzipFile& out, int year);

// A name or title, a few of them beyond ASCII.
std::string spelled(std::uint64_t index, std::uint64_t salt, Rng& rng);

inline constexpr std::uint64_t kTitleSalt = 0x7469746c65, kNameSalt = 0x6e616d65, kCharacterSalt = 0x63686172;

}  // namespace synthetic
