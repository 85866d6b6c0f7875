/*
 * Walks the chunks in order and keeps the first occurrence of each pair whose person is named,
 * using a hash set to spot repeats. Dropped pairs move from kept to their reason in the tally.
 */
#include "tables/relations.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace {

// Open addressing with linear probing: one flat array of pairs, grown to
// stay at most 70% full. No pair is all ones, film identifiers being >= 0.
class PairSet {
 public:
  PairSet() : slots_(kFirstCapacity, kEmpty) {}

  // False when the pair is there already.
  bool insert(FilmPerson pair) {
    // Growing first leaves an empty slot for the probe in place to stop at. With 65536 slots, the
    // set doubles when it already holds 45875 pairs, even if the new one is a repeat.
    if (10 * (size_ + 1) > 7 * slots_.size()) grow();
    return place(slots_, pair);
  }

 private:
  static constexpr FilmPerson kEmpty = ~FilmPerson{0};
  static constexpr std::size_t kFirstCapacity = 1 << 16;

  static std::size_t slot_of(FilmPerson pair, std::size_t capacity) {
    // The top bits of the product pick the slot, 16 of them for 65536 slots, so the capacity must
    // be a power of two.
    return static_cast<std::size_t>((pair * 0x9e3779b97f4a7c15ULL) >> (64 - std::countr_zero(capacity)));
  }

  bool place(std::vector<FilmPerson>& slots, FilmPerson pair) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = slot_of(pair, slots.size());; i = (i + 1) & mask) {
      if (slots[i] == pair) return false;
      if (slots[i] == kEmpty) {
        slots[i] = pair;
        ++size_;
        return true;
      }
    }
  }

  void grow() {
    std::vector<FilmPerson> bigger(2 * slots_.size(), kEmpty);
    // place counts every pair again as it moves.
    size_ = 0;
    for (FilmPerson pair : slots_)
      if (pair != kEmpty) place(bigger, pair);
    slots_.swap(bigger);
  }

  std::vector<FilmPerson> slots_;
  std::size_t size_ = 0;
};

}  // namespace

std::vector<FilmPerson> relations_to_write(const PairChunks& pairs, const People& people, Tally& principals) {
  std::vector<FilmPerson> relations;
  PairSet written;
  for (const PairChunk& chunk : pairs) {
    for (std::size_t i = 0; i < chunk.pairs.size(); ++i) {
      const FilmPerson pair = chunk.pairs[i];
      const auto line = [&] { return chunk.lines_before + chunk.lines.line_of(i); };
      // Checked before the set, so every repeat of an unnamed person's pair counts as
      // unknown_name.
      if (people.state.get(person_of(pair)) != kNamed)
        principals.recount(Reason::kept, Reason::unknown_name, line);
      else if (!written.insert(pair))
        principals.recount(Reason::kept, Reason::repeated_pair, line);
      else
        relations.push_back(pair);
    }
  }
  return relations;
}
