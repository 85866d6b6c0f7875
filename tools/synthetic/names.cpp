/*
 * Builds a two-word name from an index and a salt alone, with no generator state. The first word
 * comes from hashed bits and may repeat; the second encodes the index in base 70, one syllable per
 * digit, and makes names under one salt unique.
 */
#include "names.h"

#include <string_view>

#include "random.h"

namespace synthetic {

namespace {

constexpr std::string_view kConsonants = "bdfgklmnprstvz";
constexpr std::string_view kVowels = "aeiou";
constexpr std::size_t kSyllables = kConsonants.size() * kVowels.size();

// Syllable 7 is "di": 7 / 5 picks the consonant, 7 % 5 the vowel.
void append_syllable(std::string& word, std::size_t syllable) {
  word += kConsonants[syllable / kVowels.size()];
  word += kVowels[syllable % kVowels.size()];
}

void capitalize_last_word(std::string& text, std::size_t start) {
  text[start] = static_cast<char>(text[start] - 'a' + 'A');
}

}  // namespace

std::string make_name(std::uint64_t index, std::uint64_t salt) {
  std::uint64_t state = index * 0x9e3779b97f4a7c15ULL + salt;
  std::uint64_t bits = splitmix64(state);
  std::string name;
  const std::size_t first_length = 2 + bits % 2;
  bits /= 2;
  for (std::size_t s = 0; s < first_length; ++s, bits /= kSyllables) append_syllable(name, bits % kSyllables);
  capitalize_last_word(name, 0);
  name += ' ';
  const std::size_t start = name.size();
  // Chaining each digit (times 23, coprime to the syllable count) to the
  // previous syllable keeps the spelling reversible while making
  // neighbouring indices look unrelated.
  std::uint64_t rest = index;
  std::size_t syllable = salt % kSyllables;
  // At least two syllables, even for index 0; a third appears from 4900, which is 70 * 70.
  for (int s = 0; s < 2 || rest > 0; ++s, rest /= kSyllables) {
    syllable = (23 * (rest % kSyllables) + 31 * syllable + 17) % kSyllables;
    append_syllable(name, syllable);
  }
  capitalize_last_word(name, start);
  return name;
}

}  // namespace synthetic
