/*
 * Reads the arguments once, left to right, into a CommandLine, or a Failure saying why not. A lone
 * help or version argument is settled before a Parser is built. Otherwise Parser takes options
 * through Arguments, which holds the one cursor into argv, until they end; finish() then checks
 * combinations and whatever arguments remain. So a bad value fails as soon as it is met, and a bad
 * combination only after every option was taken. Views into argv are kept during the parse, and
 * what goes into CommandLine is copied.
 */
#include "app/command/command_line.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

bool asks_for_help(std::string_view argument) { return argument == "--help" || argument == "-h"; }
bool goes_alone(std::string_view argument) { return asks_for_help(argument) || argument == "--version"; }

// A mistyped option would otherwise rank for minutes into files named after it.
bool looks_like_an_option(std::string_view argument) { return !argument.empty() && argument[0] == '-'; }

// Digits only, from 1 up: no sign, no spaces, nothing after.
std::optional<uint64_t> positive_count(std::string_view text) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The empty test comes first so that text[0] is not read from an empty view. "12x" leaves end
  // before the x, and 18446744073709551616 is one too large and sets error; both give nothing,
  // while "007" gives 7.
  if (text.empty() || text[0] < '0' || text[0] > '9' || error != std::errc() || end != text.data() + text.size() ||
      value == 0) {
    return std::nullopt;
  }
  return value;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The arguments, one at a time; an option's value is the rest of its own
// argument after '=', or else the next argument.
class Arguments {
 public:
  Arguments(int argc, const char* const* argv) : argc_(argc), argv_(argv) {}

  // False at the first argument without a leading '-', so an option placed after the base name is
  // counted as positional. "--" still counts as an option here, and next_option() consumes it.
  bool options_left() const { return at_ < argc_ && !options_ended_ && looks_like_an_option(argv_[at_]); }
  // Counts everything from the cursor on, so it means what it says only once the options are done.
  int positional_left() const { return argc_ - at_; }
  bool options_ended() const { return options_ended_; }
  std::string_view positional(int i) const { return argv_[at_ + i]; }

  // The next option's name, or nothing for "--", which ends the options.
  std::optional<std::string_view> next_option() {
    std::string_view option = argv_[at_++];
    if (option == "--") {
      options_ended_ = true;
      return std::nullopt;
    }
    // Without this, "--top=5 --threads 4" would hand the 5 to --threads as well.
    inline_value_.reset();
    // Only the first '=' splits, so "--data=a=b" is the option --data with the value "a=b".
    // "--top=" has an empty value, which is not a missing one.
    if (const size_t equals = option.find('='); option.starts_with("--") && equals != std::string_view::npos) {
      inline_value_ = option.substr(equals + 1);
      option = option.substr(0, equals);
    }
    return option;
  }

  bool has_inline_value() const { return inline_value_.has_value(); }
  std::optional<std::string_view> value() {
    // An inline value leaves the cursor where it is; otherwise the next argument is consumed, even
    // one like "-5".
    if (inline_value_) return *inline_value_;
    return following();
  }
  // The next argument, whatever it looks like: an option's second value.
  std::optional<std::string_view> following() {
    if (at_ < argc_) return argv_[at_++];
    return std::nullopt;
  }

 private:
  int argc_;
  const char* const* argv_;
  int at_ = 1;
  bool options_ended_ = false;
  std::optional<std::string_view> inline_value_;
};

// A whole number from 1 to most, for the option named.
Result<uint64_t> count_of(std::string_view option, std::string_view text, uint64_t most) {
  const std::optional<uint64_t> count = positive_count(text);
  if (count && *count <= most) return *count;
  // UINT64_MAX stands for no upper limit, so the message leaves it out. With most at 17, "18" is
  // answered with "from 1 to 17".
  const std::string range = most == UINT64_MAX ? "from 1 up" : "from 1 to " + std::to_string(most);
  return Failure{std::string(option) + " needs a whole number " + range + ", not " + quoted(text)};
}

// What each option with a value needs, said when it is missing.
struct ValuedOption {
  std::string_view name;
  const char* wanted;
};
// Being listed here is what makes an option take a value. A new name also needs its branch in
// take_value(), which would otherwise read it as a count and then drop it.
constexpr ValuedOption kValuedOptions[] = {
    {"--top", "the length of the rankings"},
    {"--rank", "an actor's identifier or name"},
    {"--path", "two actors, each an identifier or a name"},
    {"--data", "the folder of Attori.txt, FilmFiltrati.txt and Relazioni.txt"},
    {"--threads", "the number of workers"},
    {"--digits", "the number of significant digits"},
};

const ValuedOption* valued_option(std::string_view name) {
  for (const ValuedOption& option : kValuedOptions) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

class Parser {
 public:
  Parser(int argc, const char* const* argv, const CommandLineDefaults& defaults) : arguments_(argc, argv) {
    line_.top = defaults.top;
    line_.workers = defaults.workers;
    line_.digits = defaults.digits;
  }

  Result<CommandLine> parse() {
    while (arguments_.options_left()) {
      const std::optional<std::string_view> option = arguments_.next_option();
      // The cursor is already past "--", so in "-- -x" the base name is "-x".
      if (!option) break;
      if (std::optional<Failure> failure = take(*option)) return *failure;
    }
    return finish();
  }

 private:
  std::optional<Failure> take(std::string_view option) {
    // A lone one never gets here, so this one has company or an inline value.
    if (goes_alone(option)) return Failure{std::string(option) + " goes alone"};
    if (option == "--quiet" || option == "--no-distances") {
      if (arguments_.has_inline_value()) return Failure{std::string(option) + " takes no value"};
      if (option == "--quiet") line_.quiet = true;
      if (option == "--no-distances") line_.distances = false;
      return std::nullopt;
    }
    const ValuedOption* valued = valued_option(option);
    if (!valued) return Failure{"unknown option " + quoted(option)};
    const std::optional<std::string_view> value = arguments_.value();
    if (!value) return Failure{std::string(option) + " needs " + valued->wanted};
    // Returns before given_ is touched: --rank may be repeated, each actor joining the list in
    // order, and given("--rank") stays false. finish() looks at line_.asked instead.
    if (option == "--rank") {
      line_.asked.emplace_back(*value);
      return std::nullopt;
    }
    if (given(option)) return Failure{std::string(option) + " is given twice"};
    given_.push_back(option);
    return take_value(option, *value);
  }

  std::optional<Failure> take_value(std::string_view option, std::string_view value) {
    if (option == "--path") {
      // Not value(), which for "--path=A B" would return A a second time.
      const std::optional<std::string_view> second = arguments_.following();
      if (!second) return Failure{"--path needs two actors, each an identifier or a name"};
      line_.chain_ends = {std::string(value), std::string(*second)};
      return std::nullopt;
    }
    if (option == "--data") {
      if (value.empty()) return Failure{"--data needs a folder, not an empty name"};
      line_.data_folder = std::string(value);
      return std::nullopt;
    }
    // Only the three counts are left here. The limits on --threads and --digits also keep the
    // casts to int below from losing anything.
    const uint64_t most = option == "--threads" ? kMostWorkers : option == "--digits" ? kMostDigits : UINT64_MAX;
    const auto count = count_of(option, value, most);
    if (const Failure* failure = std::get_if<Failure>(&count)) return *failure;
    const uint64_t n = std::get<uint64_t>(count);
    if (option == "--top") line_.top = n;
    if (option == "--threads") line_.workers = static_cast<int>(n);
    if (option == "--digits") line_.digits = static_cast<int>(n);
    return std::nullopt;
  }

  bool given(std::string_view option) const { return std::count(given_.begin(), given_.end(), option) > 0; }

  // --rank and --path answer on standard output, with no ranking of a length and no file.
  Result<CommandLine> query(const std::string& option, CommandLine::Mode mode, const char* why_not_top) {
    // Asks whether --top was given, not what line_.top holds, since the default is already there.
    if (given("--top")) return Failure{"--top and " + option + " do not go together: " + why_not_top};
    if (arguments_.positional_left() > 0) {
      return Failure{option + " writes no file, so it takes no OUTPUT_FILE_NAME: " + quoted(arguments_.positional(0))};
    }
    line_.mode = mode;
    return line_;
  }

  Result<CommandLine> finish() {
    const int positional = arguments_.positional_left();
    // Comes before the --path checks, so --no-distances with --path is refused here too.
    if (!line_.distances && line_.asked.empty()) {
      return Failure{"--no-distances goes with --rank: it leaves out the distance tables of its answers"};
    }
    // --path stores two strings even when they are empty, so an empty vector means it was not
    // given.
    if (!line_.chain_ends.empty()) {
      if (!line_.asked.empty()) return Failure{"--path and --rank do not go together"};
      return query("--path", CommandLine::Mode::kChain, "--path ranks nobody");
    }
    if (!line_.asked.empty()) {
      return query("--rank", CommandLine::Mode::kStandings, "--rank ranks against every actor");
    }
    if (positional == 0) return Failure{"no OUTPUT_FILE_NAME"};
    if (positional > 1) {
      const std::string_view after = arguments_.positional(1);
      // "out --top 5" is told that options go first; after "--", a second name starting with '-'
      // is just one name too many.
      return Failure{looks_like_an_option(after) && !arguments_.options_ended()
                         ? "options go before OUTPUT_FILE_NAME: " + quoted(after)
                         : "one OUTPUT_FILE_NAME only, not also " + quoted(after)};
    }
    const std::string_view base = arguments_.positional(0);
    // Suffixes are joined straight onto the base, so "out/" would name a file "out/_c.txt".
    if (base.ends_with('/')) {
      return Failure{"OUTPUT_FILE_NAME " + quoted(base) +
                     " ends in '/': it is the start of the result files' names, such as " +
                     quoted(std::string(base) + "result")};
    }
    line_.output_base = std::string(base);
    return line_;
  }

  Arguments arguments_;
  CommandLine line_;
  std::vector<std::string_view> given_;  // the options with a value that may be given once
};

}  // namespace

Result<CommandLine> parse_command_line(int argc, const char* const* argv, const CommandLineDefaults& defaults) {
  CommandLine line;
  // The defaults are not applied on this path: top, workers and digits stay 0 for help and
  // version.
  if (argc == 2 && goes_alone(argv[1])) {
    line.mode = asks_for_help(argv[1]) ? CommandLine::Mode::kHelp : CommandLine::Mode::kVersion;
    return line;
  }
  return Parser(argc, argv, defaults).parse();
}
