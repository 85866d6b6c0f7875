// IMDb's TSV files: UTF-8, a TAB between fields, LF at the end of a row, a
// header row naming the columns, "\N" for a missing value, no quoting.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kMissingValue = "\\N";

// Finds the wanted columns in a row by their header names.
class RowSplitter {
 public:
  // Throws std::runtime_error naming the first wanted column the header lacks.
  RowSplitter(std::string_view header, std::span<const std::string_view> wanted);

  // The wanted fields of row, in the order they were asked for; false when
  // the row has too few fields.
  bool split(std::string_view row, std::span<std::string_view> fields) const;

  std::size_t wanted() const { return wanted_count_; }

 private:
  std::vector<int> slot_of_column_;  // -1 for columns nobody asked for
  std::size_t wanted_count_;
};

// The number in an identifier such as "nm0000102" (prefix "nm"): 102; none
// when the field is not the prefix followed by digits, or beyond 32 bits.
std::optional<int32_t> imdb_number(std::string_view field, std::string_view prefix);

// Calls on_row(row, line_number) on every row of text, a run of whole lines
// each ending in LF; line numbers count from 1, a CR before the LF is dropped.
template <class OnRow>
void for_each_row(std::string_view text, OnRow on_row) {
  uint64_t line = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view row = text.substr(0, end);
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    on_row(row, ++line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// Appends text to out with TAB, CR and LF made spaces and surrounding blanks
// dropped, as the other converters clean names; true when it replaced one.
bool append_cleaned(std::string& out, std::string_view text);
