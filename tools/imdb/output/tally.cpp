/*
 * Counts rows by what became of them and turns the counts into the text of a report. A Tally can
 * be filled row by row through add(), or from the tallies of parts through add_part(), which goes
 * through add() as well.
 */
#include "output/tally.h"

#include <string_view>

namespace {

// Indexed by the value of Reason, so the texts must stand in the order of the enum.
constexpr std::array<std::string_view, static_cast<int>(Reason::count_of_reasons)> kReasonText = {
    "kept",
    "skipped: no kept relation",
    "cleaned: TAB, CR or LF in a name or title",
    "dropped: row with too few fields",
    "dropped: row with a bad identifier",
    "dropped: identifier listed again",
    "dropped: wrong category",
    "dropped: wrong title type",
    "dropped: adult title",
    "dropped: outside the years",
    "dropped: unknown title",
    "dropped: episode of an unknown series",
    "dropped: unknown name",
    "dropped: repeated (title, person) pair",
};

}  // namespace

std::string_view reason_text(Reason reason) { return kReasonText[static_cast<int>(reason)]; }

void Tally::add(Reason reason, uint64_t line, uint64_t rows_of_it) {
  const auto i = static_cast<int>(reason);
  count[i] += rows_of_it;
  // The first known line to arrive is kept, not the smallest, so parts have to be added in file
  // order.
  if (line != 0 && first_line[i] == 0) first_line[i] = line;
}

void Tally::add_part(const Tally& part, uint64_t line_offset) {
  rows += part.rows;
  for (std::size_t i = 0; i < count.size(); ++i)
    if (part.count[i] > 0)
      add(static_cast<Reason>(i), part.first_line[i] ? line_offset + part.first_line[i] : 0, part.count[i]);
}

std::string Tally::report(const std::string& tool, const std::string& file) const {
  std::string text = tool + ": read " + std::to_string(rows) + " rows from " + file + "\n";
  for (std::size_t i = 0; i < count.size(); ++i) {
    if (count[i] == 0) continue;
    text +=
        tool + ": " + file + ": " + std::string(reason_text(static_cast<Reason>(i))) + ": " + std::to_string(count[i]);
    const bool where = first_line[i] != 0 && static_cast<Reason>(i) != Reason::kept;
    if (where) text += " (first at line " + std::to_string(first_line[i]) + ")";
    text += "\n";
  }
  return text;
}
