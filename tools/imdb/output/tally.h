// What happened to the rows of one input file, counted per reason, with the
// line of the first row of each where it is known.
#pragma once

#include <array>
#include <cstdint>
#include <string>

enum class Reason : uint8_t {
  kept,
  no_kept_relation,
  cleaned,
  too_few_fields,
  bad_identifier,
  listed_again,
  wrong_category,
  wrong_title_type,
  adult,
  outside_years,
  unknown_title,
  unknown_series,
  unknown_name,
  repeated_pair,
  count_of_reasons,
};

struct Tally {
  uint64_t rows = 0;  // also the lines, header excluded
  std::array<uint64_t, static_cast<int>(Reason::count_of_reasons)> count{};
  std::array<uint64_t, static_cast<int>(Reason::count_of_reasons)> first_line{};  // 0: not known

  // line 0 when it is not known.
  void add(Reason reason, uint64_t line = 0, uint64_t rows_of_it = 1);

  // Counts again, under `to`, rows counted under `from`.
  void recount(Reason from, Reason to, uint64_t rows_of_it = 1);

  // Adds a later part of the same file, whose line numbers start after line_offset.
  void add_part(const Tally& part, uint64_t line_offset);

  // "TOOL: read N rows from FILE", then a line for each reason that happened.
  std::string report(const std::string& tool, const std::string& file) const;
};

// Sums the tallies of a file's chunks, in file order, their first lines
// counted from the header row's.
template <class Parts>
Tally tally_of_parts(const Parts& parts) {
  Tally total;
  uint64_t lines_before = 1;  // the header
  for (const auto& part : parts) {
    total.add_part(part.tally, lines_before);
    lines_before += part.tally.rows;
  }
  return total;
}
