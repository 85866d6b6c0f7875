#include "app/result_file.h"

#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "graph/io_error.h"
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

void write_result_file(const std::string& path, const Ranking& ranking, double (*printed_value)(double)) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return report_unwritten(path, last_io_error());
  int error = 0;
  for (const auto& entry : ranking) {
    const std::string line = result_line(entry, printed_value);
    if (std::fwrite(line.data(), 1, line.size(), file) != line.size() || std::fflush(file) != 0) {
      error = last_io_error();
      break;
    }
  }
  if (std::fclose(file) != 0 && error == 0) error = last_io_error();
  if (error != 0) report_unwritten(path, error);
}
