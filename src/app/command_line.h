// The command line: options first, then the output base name. Without
// options it is the one base name the program always took.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct CommandLine {
  enum class Mode {
    kRankings,  // both top lists, into result files named from output_base
    kStandings,  // where each asked actor stands; no ranking, no file
    kHelp
  };
  Mode mode = Mode::kRankings;
  std::string output_base;
  uint64_t top;  // the length of each ranking
  std::vector<std::string> asked;  // the actors of --rank, as given, in order
};

struct UsageError {
  std::string reason;  // one line, without the program's name
};

// `actors_graph [--top K] OUTPUT_FILE_NAME`, `actors_graph --rank ACTOR
// [--rank ACTOR ...]`, or `actors_graph --help` (or -h) alone. An option's
// value is the next argument whatever it looks like, so `--rank -5` asks for
// actor -5; any other argument starting with '-' before the base name is an
// unknown option, and nothing may follow the base name.
std::variant<CommandLine, UsageError> parse_command_line(int argc, const char* const* argv, uint64_t default_top);
