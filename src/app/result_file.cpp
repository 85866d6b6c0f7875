#include "app/result_file.h"

#include <cstdio>
#include <cstring>

#include "app/replaced_file.h"
#include "console/console.h"
#include "graph/store.h"

namespace {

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

bool write_result_file(const std::string& path, const Ranking& ranking, double (*printed_value)(double),
                       std::optional<mode_t> mode) {
  std::string text;
  for (const auto& entry : ranking) text += result_line(entry, printed_value);
  const int error = write_whole_file(path, text, mode);
  if (error != 0) std::fprintf(stderr, "Could not write %s: %s\n", path.c_str(), std::strerror(error));
  return error == 0;
}
