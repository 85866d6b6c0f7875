// The command line of imdb_to_graph.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tables/titles.h"

struct Options {
  std::filesystem::path imdb_dir;
  std::filesystem::path out;
  TitleFilter titles;
  std::vector<std::string> categories{"actor", "actress"};
  bool episodes_as_series = false;
  bool help = false;
};

// Throws std::invalid_argument with the message for the user.
Options parse_options(int argc, char** argv);

extern const char* const kUsage;
extern const char* const kHelp;
