/*
 * Prints a header and then one line per rank on standard output, each built whole as a string
 * before it is written. The header and the rows visit the measures in the same order and put the
 * same gap before each column but the first. Their widths must agree as well: a title fills 36
 * bytes, and a cell 25 + 3 + 8 = 36.
 */
#include "app/final_table.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "console/console.h"

namespace {

constexpr size_t kColumnGap = 8;

// Like printf's "%*s": right-aligned in width bytes, never cut.
void append_right_aligned(std::string& out, std::string_view text, size_t width) {
  // The comparison comes first because the unsigned subtraction would wrap for longer text. A
  // 30-byte name in a width of 25 gets no padding and shifts the rest of its row 5 bytes right.
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
}

// "\n%36s        %36s\n" for two columns.
std::string header() {
  std::string line = "\n";
  for_each_measure(ProgramMeasures{}, [&]<class Measure, size_t i>() {
    if (i > 0) line.append(kColumnGap, ' ');
    append_right_aligned(line, MeasureTexts<Measure>::kColumnTitle, 36);
  });
  return line + '\n';
}

// One column of a row, as "%25s : %8lg" would write it.
void append_cell(std::string& out, std::string_view name, double value) {
  std::string number;
  append_general(number, value);
  append_right_aligned(out, name, 25);
  out += " : ";
  append_right_aligned(out, number, 8);
}

std::string row(const ProgramRankings& rankings, size_t r) {
  std::string line;
  for_each_measure(ProgramMeasures{}, [&]<class Measure, size_t i>() {
    if (i > 0) line.append(kColumnGap, ' ');
    const RankedEntry& entry = rankings[i][r];
    append_cell(line, *entry.name, Measure::printed(entry.score));
  });
  return line + '\n';
}

}  // namespace

void PrintFinalTable(const ProgramRankings& rankings) {
  const std::string title = header();
  std::fwrite(title.data(), 1, title.size(), stdout);
  size_t rows = rankings[0].size();
  // The shortest ranking sets the count, since row reads every ranking at the same r: lengths 10
  // and 7 give 7 rows, and an empty ranking leaves the header alone.
  for (const Ranking& ranking : rankings) rows = std::min(rows, ranking.size());
  for (size_t r = 0; r < rows; ++r) {
    const std::string line = row(rankings, r);
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
}
