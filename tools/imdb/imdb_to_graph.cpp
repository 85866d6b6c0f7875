// imdb_to_graph: IMDb's non-commercial datasets (name.basics, title.basics,
// title.principals and, for --episodes-as-series, title.episode) turned into
// the three input files of actors_graph. See kHelp in options.cpp.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "exit_status.h"
#include "file_error.h"
#include "no_relation.h"
#include "options.h"
#include "output/graph_output.h"
#include "output/stop_signals.h"
#include "platform/memory_probe.h"
#include "tables/episodes.h"
#include "tables/people.h"
#include "tables/principals.h"
#include "tables/relations.h"
#include "tables/titles.h"
#include "thread_error.h"

namespace {

constexpr const char* kTool = "imdb_to_graph";

// Run before the input files are looked up, so a wrong IMDB_DIR is reported under its own path and
// not as a missing file inside it.
void check_folder(const std::filesystem::path& dir) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(dir, error);
  if (error) throw FileError(dir, error.message());
  if (!std::filesystem::is_directory(status)) throw FileError(dir, std::strerror(ENOTDIR));
}

// The error is discarded on purpose: a path that cannot be examined counts as absent, and
// input_file then reports it as a FileError.
bool is_there(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// NAME.tsv.gz, or NAME.tsv when only that is there.
std::filesystem::path input_file(const std::filesystem::path& dir, const std::string& name) {
  const std::filesystem::path packed = dir / (name + ".tsv.gz");
  const std::filesystem::path plain = dir / (name + ".tsv");
  // With both forms present the packed one wins. With neither, the error carries the packed path
  // and mentions the plain name, so the user sees both names that were tried.
  if (!is_there(packed) && is_there(plain)) return plain;
  if (!is_there(packed)) throw FileError(packed, "No such file or directory (nor " + name + ".tsv)");
  return packed;
}

// The reason nothing is written, when the filters leave no relation.
std::optional<std::string> convert(const Options& options) {
  check_folder(options.imdb_dir);
  const auto file = [&](const char* name) { return input_file(options.imdb_dir, name); };
  // All the input paths are resolved before the first file is read, so a missing one ends the run
  // at once and not after a long read of the others.
  const std::filesystem::path basics = file("title.basics"), principals_file = file("title.principals"),
                              names = file("name.basics");
  const std::optional<std::filesystem::path> episodes =
      options.episodes_as_series ? std::optional(file("title.episode")) : std::nullopt;
  std::string summary;
  // Reports gather in summary and reach standard error in one piece, either before the refusal or
  // together with the final totals.
  const auto report = [&](const Tally& tally, const std::filesystem::path& path) {
    summary += tally.report(kTool, path.filename().string());
  };

  std::optional<EpisodeSeries> series;
  if (episodes) {
    series = read_episode_series(*episodes);
    report(series->tally, *episodes);
  }
  // The reads depend on each other in this order: titles decide which principals rows are kept,
  // and the pairs kept decide which names are looked for. A null series means that episodes are
  // not merged.
  Titles titles = read_titles(basics, options.titles, series ? &*series : nullptr);
  // The episode table is dropped here, so it does not take up memory during the larger reads that
  // follow.
  series.reset();
  Principals principals = read_principals(principals_file, options.categories, titles);
  People people = read_people(names, principals.pairs);
  const auto relations = relations_to_write(principals.pairs, people, principals.tally);
  principals.pairs = {};
  // write_graph writes records in the order the table holds them, so this sort sets the order of
  // the lines in Attori.txt.
  people.names.sort_by_id();
  // The reports wait until here because relations_to_write is also handed the principals tally.
  report(titles.tally, basics);
  report(principals.tally, principals_file);
  report(people.tally, names);
  // Returning before write_graph leaves the output folder untouched; it is not even created.
  if (relations.empty()) {
    std::fputs(summary.c_str(), stderr);
    return "no relation to write, so " + options.out.string() +
           " is left as it was: " + why_no_relation(principals.tally, principals_file.filename().string(), options);
  }
  // Nothing is allocated once the files are in place: no failure after them.
  const GraphCounts counts = write_graph(options.out, people.names, titles.texts, relations);
  std::fprintf(stderr, "%s%s: wrote %zu actors, %zu films and %zu relations to %s\n", summary.c_str(), kTool,
               counts.actors, counts.films, counts.relations, options.out.c_str());
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = parse_options(argc, argv);
  } catch (const std::invalid_argument& error) {
    // Usage errors show kUsage alone, while --help adds kHelp and goes to standard output with a
    // status of success.
    std::fprintf(stderr, "%s%s: error: %s\n", kUsage, kTool, error.what());
    return kUsageError;
  }
  if (options.help) {
    std::printf("%s%s", kUsage, kHelp);
    return kConverted;
  }
  plan_the_heap();
  const auto fail = [](int status, const char* message) {
    std::fprintf(stderr, "%s: %s\n", kTool, message);
    return status;
  };
  try {
    // Comes before convert, whose output files register their temporary names for removal when a
    // signal stops the run.
    watch_stop_signals(kTool);
    if (const std::optional<std::string> refusal = convert(options)) return fail(kNoRelation, refusal->c_str());
  } catch (const std::bad_alloc&) {
    return fail(kNoMemory, "out of memory");
  } catch (const ThreadError& error) {
    return fail(kNoThread, error.what());
  } catch (const OutputError& error) {
    // This handler has to stand before the one for FileError, its base class: the first match
    // wins, and a failed write would otherwise exit with 3, not 2.
    return fail(kUnwritten, error.what());
  } catch (const FileError& error) {
    return fail(kUnread, error.what());
  }
  return kConverted;
}
