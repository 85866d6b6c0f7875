#include "centrality/ranking_run.h"

RunProgress runProgress;

namespace {

std::string labelled(const Source& source, const char* tail) {
  std::string line;
  append_number(line, source.id);
  line += ' ';
  line += *source.name;
  line += tail;
  return line;
}

}  // namespace

std::string skip_line(const Source& source) { return labelled(source, " SKIPPED\n"); }

std::string progress_line(const Source& source, const char* label, double printed_value) {
  std::string line = labelled(source, label);
  append_general(line, printed_value);
  line += '\n';
  return line;
}
