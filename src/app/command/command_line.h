// The command line: options first, then the output base name. Without
// options it is the one base name the program always took.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/common/failure.h"

struct CommandLine {
  enum class Mode {
    kRankings,  // both top lists, into result files named from output_base
    kStandings,  // where each asked actor stands; no ranking, no file
    kChain,  // a shortest chain of films between two actors; no ranking, no file
    kHelp,
    kVersion
  };
  Mode mode = Mode::kRankings;
  std::string output_base;
  uint64_t top = 0;  // the length of each ranking
  std::vector<std::string> asked;  // the actors of --rank, as given, in order
  bool distances = true;  // --rank's answers end with each actor's distance table
  std::vector<std::string> chain_ends;  // the two actors of --path, as given
  std::optional<std::string> data_folder;  // --data: where the three input files are
  bool quiet = false;  // standard output holds the final table alone
  int workers = 0;  // searching at once
  int digits = 0;  // significant digits of the values in the result files and the answers
};

// What the program takes when the command line does not say.
struct CommandLineDefaults {
  uint64_t top;
  int workers;
  int digits;
};

// The most workers --threads takes: far beyond any machine's cores, and small
// enough that each worker's share of a window of sources stays sensible.
inline constexpr int kMostWorkers = 1024;
inline constexpr int kMostDigits = 17;  // enough for any double to read back the same

// `actors_graph [OPTION ...] OUTPUT_FILE_NAME`, `actors_graph --rank ACTOR
// [--rank ACTOR ...] [OPTION ...]`, `actors_graph --path ACTOR ACTOR
// [OPTION ...]`, or `actors_graph --help` (-h) or `--version` alone. An
// option's value is the next argument whatever it looks like (`--rank -5`
// asks for actor -5), or follows an '=' (`--top=5`); the second actor of
// --path is always the next argument; `--` ends the options; any other argument starting with '-' before the base name
// is an unknown option, and nothing may follow the base name.
// A usage error is a Failure whose message says why.
Result<CommandLine> parse_command_line(int argc, const char* const* argv, const CommandLineDefaults& defaults);
