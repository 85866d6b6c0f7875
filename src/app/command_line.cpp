/*
 * Turns the arguments into a CommandLine or the first UsageError found, and prints nothing itself.
 * A lone help request is settled first; then a loop takes options until an argument does not start
 * with '-', and the rest count as positional. The mode is settled last, from whether any actor was
 * asked for.
 */
#include "app/command_line.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace {

bool asks_for_help(std::string_view argument) { return argument == "--help" || argument == "-h"; }

// A mistyped option would otherwise rank for minutes into files named after it.
bool looks_like_an_option(std::string_view argument) { return !argument.empty() && argument[0] == '-'; }

// Digits only, from 1 up: no sign, no spaces, nothing after.
std::optional<uint64_t> positive_count(std::string_view text) {
  // from_chars stops at the first character that does not fit, so "12x" is caught by end and a
  // number beyond 64 bits by error. Emptiness is tested before text[0] is read, and "000" fails as
  // zero.
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || text[0] < '0' || text[0] > '9' || error != std::errc() || end != text.data() + text.size() ||
      value == 0) {
    return std::nullopt;
  }
  return value;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

std::variant<CommandLine, UsageError> parse_command_line(int argc, const char* const* argv, uint64_t default_top) {
  CommandLine line;
  line.top = default_top;
  if (argc == 2 && asks_for_help(argv[1])) {
    line.mode = CommandLine::Mode::kHelp;
    return line;
  }
  bool top_given = false;
  int at = 1;
  // Each option with a value moves at onto that value itself: in `--top 5 out`, --top is at 1, its
  // value at 2, and the loop goes on at 3. A lone "-" counts as an option and is refused as
  // unknown.
  for (; at < argc && looks_like_an_option(argv[at]); ++at) {
    const std::string_view option = argv[at];
    const bool has_value = at + 1 < argc;
    if (option == "--top") {
      if (!has_value) return UsageError{"--top needs the length of the rankings"};
      if (top_given) return UsageError{"--top is given twice"};
      const std::optional<uint64_t> k = positive_count(argv[++at]);
      if (!k) return UsageError{"--top needs a whole number from 1 up, not " + quoted(argv[at])};
      line.top = *k;
      top_given = true;
    } else if (option == "--rank") {
      if (!has_value) return UsageError{"--rank needs an actor's identifier or name"};
      line.asked.emplace_back(argv[++at]);
    } else if (asks_for_help(option)) {
      // Reached only when help has company, as in `--top 5 --help`, since help alone has returned
      // above.
      return UsageError{std::string(option) + " goes alone"};
    } else {
      return UsageError{"unknown option " + quoted(option)};
    }
  }
  const int positional = argc - at;
  // Tested after the loop, so --top and --rank clash in whichever order they were given.
  if (!line.asked.empty()) {
    if (top_given) return UsageError{"--top and --rank do not go together: --rank ranks against every actor"};
    if (positional > 0)
      return UsageError{"--rank writes no file, so it takes no OUTPUT_FILE_NAME: " + quoted(argv[at])};
    line.mode = CommandLine::Mode::kStandings;
    return line;
  }
  if (positional == 0) return UsageError{"no OUTPUT_FILE_NAME"};
  if (positional > 1) {
    // The loop stopped at the base name, so later options are still unread: `out --top 5` leaves
    // three positionals, and "--top" here selects the hint about order.
    const std::string_view after = argv[at + 1];
    return UsageError{looks_like_an_option(after) ? "options go before OUTPUT_FILE_NAME: " + quoted(after)
                                                  : "one OUTPUT_FILE_NAME only, not also " + quoted(after)};
  }
  line.output_base = argv[at];
  return line;
}
