// The lines of a chunk that gave an entry (a title, a name, a pair), one bit
// per line of the chunk rather than a number per entry: an entry's line is
// wanted only for the summary's "first at line".
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class EntryLines {
 public:
  // Line `line` of the chunk (from 1, greater than the last one added) gave
  // the next entry.
  void add(uint64_t line) {
    const uint64_t row = line - 1;
    while (words_.size() <= row / 64) {
      entries_before_.push_back(entries_);
      words_.push_back(0);
    }
    words_[row / 64] |= uint64_t{1} << (row % 64);
    ++entries_;
  }

  // The line, within the chunk, of entry i (from 0).
  uint64_t line_of(std::size_t i) const {
    // The last word with no more than i entries before it holds entry i.
    const std::size_t word =
        std::upper_bound(entries_before_.begin(), entries_before_.end(), i) - entries_before_.begin() - 1;
    uint64_t bits = words_[word];
    for (std::size_t skipped = i - entries_before_[word]; skipped > 0; --skipped) bits &= bits - 1;
    return word * 64 + std::countr_zero(bits) + 1;
  }

 private:
  std::vector<uint64_t> words_;  // bit r of word w: line 64 w + r + 1
  std::vector<uint32_t> entries_before_;  // by word
  uint32_t entries_ = 0;
};
