#include "app/files/result_file.h"

#include <algorithm>
#include <cstdio>

#include "app/files/replaced_file.h"
#include "console/console.h"

namespace {

std::string result_line(const RankedEntry& entry, double (*printed_value)(double), int digits) {
  std::string line;
  append_number(line, entry.id);
  line += '\t';
  line += *entry.name;
  line += '\t';
  append_general(line, printed_value(entry.score), digits);
  line += '\n';
  return line;
}

}  // namespace

std::optional<Failure> write_result_file(const std::string& path, const Ranking& ranking,
                                         double (*printed_value)(double), int digits, std::optional<mode_t> mode) {
  std::string text;
  for (const auto& entry : ranking) text += result_line(entry, printed_value, digits);
  std::optional<Failure> failure = write_whole_file(path, text, mode);
  if (failure) failure->message = "Could not write " + path + ": " + failure->message;
  return failure;
}

std::vector<std::string> result_paths(const std::string& prefix) {
  std::vector<std::string> paths;
  for_each_measure(ProgramMeasures{},
                   [&]<class Measure, size_t>() { paths.push_back(prefix + MeasureTexts<Measure>::kFileSuffix); });
  return paths;
}

// An older file of a later measure beside the first new one would pass for a
// file of this run, were the run to stop before its own is in place: they go
// before the first new file comes in, and leave their permissions to the new
// files (the first's entry stays empty).
std::vector<std::optional<mode_t>> remove_older_files_after_the_first(const std::string& prefix) {
  const std::vector<std::string> paths = result_paths(prefix);
  std::vector<std::optional<mode_t>> modes(paths.size());
  for (size_t i = 1; i < paths.size(); ++i) modes[i] = remove_regular_file(paths[i]);
  return modes;
}

void report_unwritable_result_files(const std::string& prefix) {
  const std::vector<std::string> paths = result_paths(prefix);
  std::vector<std::string> whys;
  for (const std::string& path : paths) whys.push_back(why_unwritable(path));
  if (!whys[0].empty() && std::all_of(whys.begin(), whys.end(), [&](const auto& why) { return why == whys[0]; })) {
    std::fprintf(stderr, "Cannot write result files: %s\n", whys[0].c_str());  // their folder
    return;
  }
  // One file alone is named even when its folder is what stands in the way
  // (a read-only folder, the other file writable in place); no reason text
  // of the system holds ": ".
  const auto report_one = [](const std::string& path, const std::string& why) {
    if (why.empty()) return;
    const std::string reason = why.substr(why.rfind(": ") + 2);
    std::fprintf(stderr, "Cannot write result file %s: %s\n", path.c_str(), reason.c_str());
  };
  for (size_t i = 0; i < paths.size(); ++i) report_one(paths[i], whys[i]);
}
