/*
 * Finds fields by column name, reads identifiers and cleans text. The RowSplitter constructor
 * turns the header into a table from column to slot once, and split walks each row by that table
 * without comparing names, giving views into the row rather than copies.
 */
#include "reading/tsv.h"

#include <charconv>
#include <stdexcept>

RowSplitter::RowSplitter(std::string_view header, std::span<const std::string_view> wanted)
    : wanted_count_(wanted.size()) {
  std::vector<std::string_view> names;
  for_each_row(header, [&](std::string_view row, uint64_t) {
    for (std::size_t start = 0;;) {
      const std::size_t tab = row.find('\t', start);
      names.push_back(row.substr(start, tab - start));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
  });
  for (std::size_t slot = 0; slot < wanted.size(); ++slot) {
    std::size_t column = 0;
    while (column < names.size() && names[column] != wanted[slot]) ++column;
    if (column == names.size()) throw std::runtime_error("the header has no column " + std::string(wanted[slot]));
    // The table ends at the last wanted column, so split need not scan further. For a header of a,
    // b, c, d and wanted c, a it becomes {1, -1, 0}.
    if (slot_of_column_.size() <= column) slot_of_column_.resize(column + 1, -1);
    slot_of_column_[column] = static_cast<int>(slot);
  }
}

bool RowSplitter::split(std::string_view row, std::span<std::string_view> fields) const {
  std::size_t start = 0;
  for (std::size_t column = 0; column < slot_of_column_.size(); ++column) {
    if (start > row.size()) return false;
    const std::size_t tab = row.find('\t', start);
    if (slot_of_column_[column] >= 0) fields[slot_of_column_[column]] = row.substr(start, tab - start);
    // One past the size marks that no field is left; a start equal to the size is an empty last
    // field, as after a closing TAB.
    start = tab == std::string_view::npos ? row.size() + 1 : tab + 1;
  }
  return true;
}

std::optional<int32_t> imdb_number(std::string_view field, std::string_view prefix) {
  if (!field.starts_with(prefix) || field.size() == prefix.size()) return std::nullopt;
  const char* first = field.data() + prefix.size();
  const char* last = field.data() + field.size();
  int32_t number = 0;
  const auto [end, error] = std::from_chars(first, last, number);
  // from_chars takes a minus sign, so signs are refused here and a result is never negative, as
  // PagedTable needs.
  if (error != std::errc() || end != last || *first == '-' || *first == '+') return std::nullopt;
  return number;
}

bool append_cleaned(std::string& out, std::string_view text) {
  constexpr std::string_view kSeparators = "\t\r\n";
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  // Looks at the whole text, so a CR that the trimming drops also counts as replaced.
  const bool replaced = text.find_first_of(kSeparators) != std::string_view::npos;
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return replaced;
  for (char c : text.substr(first, text.find_last_not_of(kBlanks) - first + 1))
    out += kSeparators.find(c) == std::string_view::npos ? c : ' ';
  return replaced;
}
