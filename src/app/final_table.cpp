/*
 * Prints the two rankings as one table, building each row whole in a string before writing it.
 * Names are looked up in the global store, which must therefore still hold every ranked actor.
 */
#include "app/final_table.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "centrality/closeness.h"
#include "centrality/harmonic.h"
#include "console/console.h"
#include "graph/store.h"

namespace {

// Like printf's "%*s": right-aligned in width bytes, never cut.
void append_right_aligned(std::string& out, std::string_view text, size_t width) {
  // The test also keeps the unsigned subtraction from wrapping. At width 8, a 5-byte text gets 3
  // spaces, while a 9-byte one gets none and pushes the row right.
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
}

// One half of a row, as "%25s : %8lg" would write it.
void append_cell(std::string& out, int32_t id, double value) {
  std::string number;
  append_general(number, value);
  append_right_aligned(out, A.find(id)->second.name, 25);
  out += " : ";
  append_right_aligned(out, number, 8);
}

}  // namespace

void PrintFinalTable(const Ranking& closeness_ranking, const Ranking& harmonic_ranking) {
  // 36 is the width of a cell, 25 + 3 + 8, and the eight blanks match the gap in each row, so a
  // change to one needs the others.
  std::printf("\n%36s        %36s\n", "CLOSENESS CENTRALITY", "HARMONIC CENTRALITY");
  const size_t rows = std::min(closeness_ranking.size(), harmonic_ranking.size());
  for (size_t r = 0; r < rows; ++r) {
    std::string row;
    const auto& [c_id, c_score] = closeness_ranking[r];
    const auto& [h_id, h_score] = harmonic_ranking[r];
    append_cell(row, c_id, ClosenessMeasure::printed(c_score));
    row.append(8, ' ');
    append_cell(row, h_id, HarmonicMeasure::printed(h_score));
    row += '\n';
    std::fwrite(row.data(), 1, row.size(), stdout);
  }
}
