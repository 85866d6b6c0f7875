// What happened to the rows of one input file, counted per reason, with the
// line of the first row of each where it is known.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// As the report says it: "dropped: wrong category".
std::string_view reason_text(Reason reason);

struct Tally {
  uint64_t rows = 0;  // also the lines, header excluded
  std::array<uint64_t, static_cast<int>(Reason::count_of_reasons)> count{};
  std::array<uint64_t, static_cast<int>(Reason::count_of_reasons)> first_line{};  // 0: not known

  // line 0 when it is not known.
  void add(Reason reason, uint64_t line = 0, uint64_t rows_of_it = 1);

  // Counts again, under `to`, a row counted under `from`; line_of() gives its
  // line, and is asked only while `to` has no first line.
  template <class LineOf>
  void recount(Reason from, Reason to, LineOf line_of) {
    --count[static_cast<int>(from)];
    add(to, first_line[static_cast<int>(to)] == 0 ? line_of() : 0);
  }

  // Adds a later part of the same file, whose line numbers start after line_offset.
  void add_part(const Tally& part, uint64_t line_offset);

  // "TOOL: read N rows from FILE", then a line for each reason that happened.
  std::string report(const std::string& tool, const std::string& file) const;
};

// The lines of the file before each of its chunks (the header's included),
// from their tallies, in file order: a line within a chunk plus its chunk's
// is the line in the file.
template <class Parts>
std::vector<uint64_t> lines_before_parts(const Parts& parts) {
  std::vector<uint64_t> before;
  uint64_t lines = 1;  // the header
  for (const auto& part : parts) {
    before.push_back(lines);
    lines += part.tally.rows;
  }
  return before;
}

// Sums the tallies of a file's chunks, their first lines counted in the file.
template <class Parts>
Tally tally_of_parts(const Parts& parts) {
  Tally total;
  const std::vector<uint64_t> before = lines_before_parts(parts);
  for (std::size_t i = 0; i < parts.size(); ++i) total.add_part(parts[i].tally, before[i]);
  return total;
}
