/*
 * Parses the command line into Options and refuses anything it cannot accept by throwing
 * std::invalid_argument with a message for the user. Arguments are taken from left to right: flags
 * are tried first, then options with a value, and whatever does not look like an option is kept as
 * a positional. Checks that need several options, or the lists of known IMDb values, wait until
 * all the arguments are in, so the order of options does not matter to them. A request for help
 * skips those final checks.
 */
#include "options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// Kept apart from kHelp because a usage error prints this part alone, ahead of the error message.
const char* const kUsage =
    "usage: imdb_to_graph IMDB_DIR --out DIR [--title-types LIST] [--categories LIST] [--include-adult]\n"
    "                     [--from-year YEAR] [--to-year YEAR] [--episodes-as-series]\n";

const char* const kHelp =
    "\n"
    "Turns IMDb's non-commercial datasets into the three input files of actors_graph.\n"
    "\n"
    "Reads name.basics, title.basics and title.principals from IMDB_DIR, each as\n"
    ".tsv.gz (preferred) or as plain .tsv, and writes Attori.txt, FilmFiltrati.txt\n"
    "and Relazioni.txt into DIR (created if missing). An actor's identifier is the\n"
    "number in its nconst (nm0000102 is 102), a film's the number in its tconst;\n"
    "a film's title is \"primaryTitle (startYear)\", or primaryTitle alone without\n"
    "a year. Only people and titles with at least one kept relation are written;\n"
    "a repeated (title, person) pair is written once.\n"
    "\n"
    "  --title-types LIST    titleType values kept, comma-separated (default: movie)\n"
    "  --categories LIST     principals categories kept (default: actor,actress);\n"
    "                        either list takes IMDb's values only\n"
    "  --include-adult       keep adult titles too (dropped by default)\n"
    "  --from-year YEAR      keep titles whose startYear is YEAR or later\n"
    "  --to-year YEAR        keep titles whose startYear is YEAR or earlier; with\n"
    "                        either, a title without a year is dropped\n"
    "  --episodes-as-series  a kept tvEpisode counts as its series (read from\n"
    "                        title.episode): one film per series; tvEpisode must\n"
    "                        be among --title-types\n"
    "\n"
    "Rows are counted per reason on standard error. Filters that leave no\n"
    "relation write nothing and say which one dropped the last rows.\n"
    "\n"
    "Exit status, as actors_graph's where the meanings match: 0 when the files\n"
    "are written, 1 on a usage error, 2 when DIR or a file in it cannot be\n"
    "written, 3 when an input file cannot be read whole or is not what its name\n"
    "says, 4 when a thread cannot be started, 5 when memory runs out, 7 when the\n"
    "filters leave no relation. DIR is left as it was by a run that fails, or\n"
    "that SIGINT, SIGTERM, SIGHUP, SIGQUIT or SIGPIPE stops (then ended by the\n"
    "signal: 128 + its number).\n";

namespace {

// Splits at each comma and keeps spaces as they are. "movie,short" gives two items; "", "movie,"
// and "a,,b" are refused, as each has an empty item.
std::vector<std::string> comma_list(std::string_view name, std::string_view text) {
  std::vector<std::string> items;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    // Without a further comma, comma is npos and the length is larger than what is left, so substr
    // stops at the end of the text. After a trailing comma start equals the size, which substr
    // allows, and the item comes out empty.
    const std::string_view item = text.substr(start, comma - start);
    if (item.empty())
      throw std::invalid_argument(std::string(name) + " takes a comma-separated list without empty items");
    items.emplace_back(item);
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}

// The whole text must be a number that fits an int: "1990s", "+1990", an empty text and an
// overflowing number are all refused. No range is checked, so a negative number passes.
int year(std::string_view name, std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument(std::string(name) + " takes a year, not " + std::string(text));
  return value;
}

// titleType values in IMDb's title.basics.
constexpr std::array<std::string_view, 11> kTitleTypes = {"movie",     "short",   "tvEpisode", "tvMiniSeries",
                                                          "tvMovie",   "tvPilot", "tvSeries",  "tvShort",
                                                          "tvSpecial", "video",   "videoGame"};

// category values in IMDb's title.principals.
constexpr std::array<std::string_view, 13> kCategories = {
    "actor",    "actress",  "archive_footage", "archive_sound", "casting_director",    "cinematographer",
    "composer", "director", "editor",          "producer",      "production_designer", "self",
    "writer"};

std::string lowercase(std::string_view text) {
  std::string lower(text);
  // std::tolower is defined for unsigned char values and EOF, so a char that may be negative, such
  // as a byte of UTF-8, is cast first.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Insertions, deletions and substitutions that make a into b.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  // One row of the usual table is enough. Before pass i, row[j] holds the edits that turn the
  // first i - 1 characters of a into the first j of b; the pass overwrites it for i characters.
  // "actr" against "actor" ends at 1, for the inserted "o".
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The old value is saved before it is overwritten, because the next column needs it as its
      // diagonal.
      const std::size_t above = row[j];
      // The three candidates are, in order, deleting from a, inserting from b, and matching or
      // substituting. The first reads the previous pass and the second this one, so j must run
      // upwards.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The known value a typo most likely meant: the nearest, ignoring case, two
// edits away at most; none when none is that near.
std::optional<std::string_view> nearest(std::string_view value, std::span<const std::string_view> known) {
  constexpr std::size_t kMostEdits = 2;
  std::optional<std::string_view> best;
  // Starting one above the limit makes the strict comparison below reject anything more than two
  // edits away. On a tie the earlier candidate in the list stays.
  std::size_t best_edits = kMostEdits + 1;
  for (std::string_view candidate : known) {
    const std::size_t edits = edit_distance(lowercase(value), lowercase(candidate));
    if (edits < best_edits) best = candidate, best_edits = edits;
  }
  return best;
}

// kind, kinds: what one value and several are called, for the message.
void check_known(std::string_view option, std::string_view kind, std::string_view kinds,
                 const std::vector<std::string>& values, std::span<const std::string_view> known) {
  for (const std::string& value : values) {
    // The match is exact, case included. "Movie" is therefore refused, but nearest finds "movie"
    // at zero edits and the message suggests it.
    if (std::ranges::find(known, value) != known.end()) continue;
    std::string message = std::string(option) + ": unknown " + std::string(kind) + " " + value;
    if (const auto near = nearest(value, known)) message += " (did you mean " + std::string(*near) + "?)";
    message += "; IMDb's " + std::string(kinds) + " are";
    // Comparing with the first name picks the separator, which works because the names in each
    // list are distinct.
    for (std::string_view name : known) message += (name == known.front() ? " " : ", ") + std::string(name);
    throw std::invalid_argument(message);
  }
}

// What cannot be told from one option alone.
void check_together(const Options& options) {
  // Unknown values are reported before conflicts between options, and the first problem found ends
  // the run.
  const TitleFilter& titles = options.titles;
  check_known("--title-types", "title type", "title types", titles.title_types, kTitleTypes);
  check_known("--categories", "category", "categories", options.categories, kCategories);
  // Equal years are allowed and select that single year; a bound that is not set cannot conflict.
  if (titles.from_year && titles.to_year && *titles.from_year > *titles.to_year)
    throw std::invalid_argument("--from-year " + std::to_string(*titles.from_year) + " is after --to-year " +
                                std::to_string(*titles.to_year));
  const auto& types = titles.title_types;
  // If tvEpisode is not a kept type, there is no kept episode to count as its series, so the flag
  // is refused.
  if (options.episodes_as_series && std::ranges::find(types, "tvEpisode") == types.end())
    throw std::invalid_argument("--episodes-as-series needs tvEpisode among --title-types");
}

bool set_flag(Options& options, std::string_view name) {
  // Each of these assigns true and returns the assigned value, so one statement both sets the flag
  // and tells the caller that the argument was used.
  if (name == "--include-adult") return options.titles.include_adult = true;
  if (name == "--episodes-as-series") return options.episodes_as_series = true;
  if (name == "--help" || name == "-h") return options.help = true;
  return false;
}

// Must list the same names as set_value, whose last branch takes any name it does not test for as
// --to-year.
bool takes_value(std::string_view name) {
  for (std::string_view option : {"--out", "--title-types", "--categories", "--from-year", "--to-year"})
    if (name == option) return true;
  return false;
}

// A repeated option replaces its earlier value, lists included: the items of two --categories are
// not merged.
void set_value(Options& options, std::string_view name, std::string_view value) {
  if (name == "--out")
    options.out = value;
  else if (name == "--title-types")
    options.titles.title_types = comma_list(name, value);
  else if (name == "--categories")
    options.categories = comma_list(name, value);
  else if (name == "--from-year")
    options.titles.from_year = year(name, value);
  else
    options.titles.to_year = year(name, value);
}

}  // namespace

// Accepts "--name value" and "--name=value".
Options parse_options(int argc, char** argv) {
  Options options;
  std::vector<std::string_view> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // A lone "-" counts as a positional, and so does an empty argument.
    if (!argument.starts_with("-") || argument == "-") {
      positional.push_back(argument);
      continue;
    }
    // Flags are compared with the whole argument, so "--include-adult=yes" is not taken here and
    // ends as an unknown option.
    if (set_flag(options, argument)) continue;
    const std::size_t equals = argument.find('=');
    // Without "=", equals is npos and substr gives the whole argument. With it, the first "=" is
    // the split, so "--out=a=b" sets the folder to "a=b".
    const std::string_view name = argument.substr(0, equals);
    if (!takes_value(name)) throw std::invalid_argument("unknown option " + std::string(name));
    if (equals != std::string_view::npos) {
      set_value(options, name, argument.substr(equals + 1));
    } else if (i + 1 < argc) {
      // The next argument is taken as the value whatever it looks like, even when it starts with a
      // dash; ++i keeps the loop from reading it again.
      set_value(options, name, argv[++i]);
    } else {
      throw std::invalid_argument(std::string(name) + " needs a value");
    }
  }
  // Lets --help work without a folder or --out. Errors thrown inside the loop still come first, so
  // an unknown option next to --help is refused.
  if (options.help) return options;
  if (positional.size() != 1) throw std::invalid_argument("give exactly one IMDB_DIR");
  if (options.out.empty()) throw std::invalid_argument("the following argument is required: --out");
  options.imdb_dir = positional[0];
  check_together(options);
  return options;
}
