#include "app/result_file.h"

#include <cstdio>
#include <cstring>

#include "app/replaced_file.h"
#include "console/console.h"
#include "graph/store.h"

int unwrittenResultFiles = 0;

namespace {

void report_unwritten(const std::string& path, int error) {
  std::fprintf(stderr, "Could not write %s: %s\n", path.c_str(), std::strerror(error));
  ++unwrittenResultFiles;
}

std::string result_line(const std::pair<int32_t, double>& entry, double (*printed_value)(double)) {
  std::string line;
  append_number(line, entry.first);
  line += '\t';
  line += A.find(entry.first)->second.name;
  line += '\t';
  append_general(line, printed_value(entry.second));
  line += '\n';
  return line;
}

}  // namespace

void write_result_file(const std::string& path, const Ranking& ranking, double (*printed_value)(double),
                       std::optional<mode_t> mode) {
  std::string text;
  for (const auto& entry : ranking) text += result_line(entry, printed_value);
  if (const int error = write_whole_file(path, text, mode); error != 0) report_unwritten(path, error);
}
