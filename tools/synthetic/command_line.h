// The generators' command lines: "--name value" or "--name=value", a few
// flags without a value, --help; a refused option prints the usage.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace synthetic {

template <typename T>
bool parse_number(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// apply(name, value) for each option, value empty for one of flags; false
// when an option has no value or apply refuses it.
template <class Apply>
bool for_each_option(int argc, char** argv, std::initializer_list<std::string_view> flags, Apply apply) {
  for (int i = 1; i < argc; ++i) {
    std::string_view name = argv[i], value;
    if (auto eq = name.find('='); eq != std::string_view::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    } else if (std::find(flags.begin(), flags.end(), name) == flags.end()) {
      if (i + 1 == argc) return false;
      value = argv[++i];
    }
    if (!apply(name, value)) return false;
  }
  return true;
}

// Why the options are refused, or "" when every one is taken: apply(name,
// value) gives why it refuses one ("" when it takes it).
template <class Apply>
std::string why_refused(int argc, char** argv, std::initializer_list<std::string_view> flags, Apply apply) {
  std::string reason;
  const bool applied = for_each_option(argc, argv, flags, [&](std::string_view name, std::string_view value) {
    reason = apply(name, value);
    return reason.empty();
  });
  if (!applied && reason.empty()) reason = std::string(argv[argc - 1]) + " needs a value";
  return reason;
}

// The options parse(argc, argv) gives; exits after printing the usage, with
// status 0 for --help and 1 when they are refused.
template <class Parse>
auto options_or_exit(int argc, char** argv, Parse parse, void (*print_usage)(std::FILE*)) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    print_usage(stdout);
    std::exit(0);
  }
  auto options = parse(argc, argv);
  if (!options) {
    print_usage(stderr);
    std::exit(1);
  }
  return *options;
}

// Exits with status 1 and a message naming tool when it cannot be created.
inline void create_folder_or_exit(const char* tool, const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!ec) return;
  std::fprintf(stderr, "%s: cannot create %s: %s\n", tool, folder.c_str(), ec.message().c_str());
  std::exit(1);
}

}  // namespace synthetic
