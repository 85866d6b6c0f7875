// Names for synthetic people and titles: pronounceable, deterministic and
// unique.
#pragma once

#include <cstdint>
#include <string>

namespace synthetic {

// A random first word followed by a word that spells the index in syllables;
// another salt spells other names.
std::string make_name(std::uint64_t index, std::uint64_t salt);

}  // namespace synthetic
