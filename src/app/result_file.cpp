/*
 * Turns a ranking into tab-separated lines of identifier, name and printed value, and reports
 * result files that cannot be written. A ranking entry here carries only an identifier and a
 * score, so the names come from the global store A, which must be loaded by then. Both functions
 * tell their failures on standard error, and only the writing one also returns the outcome.
 */
#include "app/result_file.h"

#include <cstdio>
#include <cstring>

#include "app/replaced_file.h"
#include "centrality/closeness.h"
#include "centrality/harmonic.h"
#include "console/console.h"
#include "graph/store.h"

namespace {

std::string result_line(const std::pair<int32_t, double>& entry, double (*printed_value)(double), int digits) {
  std::string line;
  append_number(line, entry.first);
  line += '\t';
  // Each ranked identifier must be a key of A, as the result of find is dereferenced directly.
  line += A.find(entry.first)->second.name;
  line += '\t';
  append_general(line, printed_value(entry.second), digits);
  line += '\n';
  return line;
}

}  // namespace

bool write_result_file(const std::string& path, const Ranking& ranking, double (*printed_value)(double), int digits,
                       std::optional<mode_t> mode) {
  // The text is complete before the file is touched; an empty ranking still goes through the
  // write, with empty text.
  std::string text;
  for (const auto& entry : ranking) text += result_line(entry, printed_value, digits);
  const int error = write_whole_file(path, text, mode);
  if (error != 0) std::fprintf(stderr, "Could not write %s: %s\n", path.c_str(), std::strerror(error));
  return error == 0;
}

void report_unwritable_result_files(const std::string& prefix) {
  const std::string closeness_path = prefix + ClosenessMeasure::kTraits.file_suffix;
  const std::string harmonic_path = prefix + HarmonicMeasure::kTraits.file_suffix;
  const std::string closeness_why = why_unwritable(closeness_path);
  const std::string harmonic_why = why_unwritable(harmonic_path);
  // An empty reason means nothing stands in the way. Two equal reasons give one message, two
  // different ones a message each.
  if (!closeness_why.empty() && closeness_why == harmonic_why) {  // their folder
    std::fprintf(stderr, "Cannot write result files: %s\n", closeness_why.c_str());
    return;
  }
  // One file alone is named even when its folder is what stands in the way
  // (a read-only folder, the other file writable in place); no reason text
  // of the system holds ": ".
  const auto report_one = [](const std::string& path, const std::string& why) {
    if (why.empty()) return;
    // The last ": " is the one to cut at, as a path may hold one itself: "a: b: Permission denied"
    // leaves "Permission denied".
    const std::string reason = why.substr(why.rfind(": ") + 2);
    std::fprintf(stderr, "Cannot write result file %s: %s\n", path.c_str(), reason.c_str());
  };
  report_one(closeness_path, closeness_why);
  report_one(harmonic_path, harmonic_why);
}
