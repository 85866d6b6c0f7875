// The result files: one ranked actor a line, each file replaced whole.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "app/common/failure.h"
#include "app/common/program_measures.h"
#include "centrality/ranking.h"
#include "console/console.h"

// One line per entry, best first: identifier, TAB, name, TAB, printed value
// with `digits` significant digits. The file is replaced whole (see
// write_whole_file); one that cannot be written whole gives the failure
// "Could not write NAME: REASON". A new file gets mode when given.
[[nodiscard]] std::optional<Failure> write_result_file(const std::string& path, const Ranking& ranking,
                                                       double (*printed_value)(double), int digits = kPrintedDigits,
                                                       std::optional<mode_t> mode = std::nullopt);

// The measure's result file of a ranking: the output prefix with its suffix.
template <class Measure>
[[nodiscard]] std::optional<Failure> write_ranking_file(const std::string& prefix, const Ranking& ranking, int digits,
                                                        std::optional<mode_t> mode = std::nullopt) {
  return write_result_file(prefix + MeasureTexts<Measure>::kFileSuffix, ranking, Measure::printed, digits, mode);
}

// The result files of prefix, one a measure, in the program's order.
std::vector<std::string> result_paths(const std::string& prefix);

// Removes the older result files of prefix but the first, before the first
// new one comes in, and returns their permissions for the new files; the
// first's entry stays empty.
std::vector<std::optional<mode_t>> remove_older_files_after_the_first(const std::string& prefix);

// Tells on standard error which of the result files of prefix cannot be
// written, and why, before loading rather than minutes later when the
// rankings are done; the run still goes on, as its console text may be all
// that is wanted.
void report_unwritable_result_files(const std::string& prefix);
