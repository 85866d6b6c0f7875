#include "app/run_sequence.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>
#include <system_error>
#include <variant>
#include <vector>

#include "app/asked_actors.h"
#include "app/chain.h"
#include "app/command_line.h"
#include "app/final_table.h"
#include "app/help_text.h"
#include "app/interruption.h"
#include "app/progress/progress_bar.h"
#include "app/replaced_file.h"
#include "app/result_file.h"
#include "app/run_lock.h"
#include "app/standings.h"
#include "centrality/closeness.h"
#include "centrality/fast/fast_engine.h"
#include "centrality/fast/fast_rankings.h"
#include "centrality/fast/search/memory_plan.h"
#include "centrality/fast/search_memo.h"
#include "centrality/harmonic.h"
#include "console/console_lines.h"
#include "graph/collab_graph.h"
#include "graph/input/readers.h"
#include "graph/print_graph.h"
#include "graph/store.h"
#include "platform/io_error.h"
#include "platform/memory_probe.h"

namespace {

enum ExitStatus {
  kComplete = 0,
  kUsageError = 1,
  kUnwritten = 2,
  kUnread = 3,
  kNoThread = 4,
  kNoMemory = 5,
  kAnotherRun = 6
};

void print_note(const std::string& note) { std::fprintf(stderr, "Note: %s\n", note.c_str()); }

// They are stored and counted, but the rankings start from identifier 0.
void report_negative_identifiers() {
  const auto negative = static_cast<size_t>(std::distance(A.begin(), A.lower_bound(0)));
  if (negative == 0) return;
  print_note(negative == 1
                 ? "1 actor has a negative identifier: it is counted but not ranked"
                 : std::to_string(negative) + " actors have negative identifiers: they are counted but not ranked");
}

void print_counts() {
  std::printf("Numero film: %zu\n", F.size());
  std::fflush(stdout);
  std::printf("Numero attori: %zu\n", A.size());
  std::fflush(stdout);
}

void print_banner() {
  std::fputs("Grafo, grafo delle mie brame... chi \xC3\xA8 il pi\xC3\xB9 centrale del reame?\n\n", stdout);
  std::fflush(stdout);
}

// Console text lost to a full disk or a closed output must not pass for a complete run.
bool console_written() {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  std::fprintf(stderr, "Could not write standard output: %s\n", std::strerror(last_io_error()));
  return false;
}

// Said before the rankings start, with the figures, rather than failing in
// them; the need is always more than what is available.
void report_no_memory_for_a_search(const MemoryPlan& plan) {
  const auto mebibytes_up = [](uint64_t bytes) {
    return static_cast<unsigned long long>((bytes + (1 << 20) - 1) >> 20);
  };
  std::fprintf(stderr,
               "Not enough memory to rank: a ranking needs %llu MiB, %llu MiB of them for its one search, and %llu MiB "
               "are available\n",
               mebibytes_up(plan.needed), mebibytes_up(plan.one_state),
               static_cast<unsigned long long>(plan.available >> 20));
}

// Held from before loading until the run ends, however it ends.
struct HeldRunLock {
  ~HeldRunLock() { release_run_lock(); }
};

bool no_other_run_writing(const std::string& outputFn) {
  if (take_run_lock(outputFn) != RunLock::kHeldByAnotherRun) return true;
  std::fprintf(stderr, "Another run is writing %s%s and %s%s: this one stops\n", outputFn.c_str(),
               ClosenessMeasure::kTraits.file_suffix, outputFn.c_str(), HarmonicMeasure::kTraits.file_suffix);
  return false;
}

enum class Loaded {
  kWhole,
  kPartly,  // a file exists but could not be read whole
  kNothing,  // none of the three files is there
};

// Loads the store and tells on standard error what loading found. A file
// that could not be read whole leaves rankings of a partly read graph, which
// would look complete: better none at all. With no file at all the run goes
// on, empty, but must not pass for a ranking of the user's graph.
Loaded load(const std::string& folder, std::FILE* line_reports) {
  ReadReport loading = DataRead(line_reports, folder);
  loading += BuildGraph(line_reports, folder);
  for (const std::string& unread : loading.unread) std::fprintf(stderr, "Could not read %s\n", unread.c_str());
  for (const std::string& note : loading.notes) print_note(note);
  report_negative_identifiers();
  if (!loading.unread.empty()) return Loaded::kPartly;
  if (loading.missing < 3) return Loaded::kWhole;
  std::fprintf(stderr, "Could not open any of %s, %s and %s in %s: --data DIR reads them from another folder\n",
               kActorsFile.c_str(), kFilmsFile.c_str(), kRelationsFile.c_str(), folder.c_str());
  return Loaded::kNothing;
}

// The search states every ranking of the run holds, each keeping up to
// `kept` entries, or 0 (told) when not even one fits.
size_t search_states_told(const CollabGraph& graph, const SearchMemo& memo, uint64_t kept, int workers) {
  const MemoryPlan plan =
      plan_search_states(memo.linking_graph(), FastEngine::beside_the_states(graph, memo, workers, kept), workers);
  if (plan.states == 0) report_no_memory_for_a_search(plan);
  return plan.states;
}

// "2.4 s", or "3 min 05 s" from a minute on.
std::string duration_text(std::chrono::steady_clock::duration elapsed) {
  const double seconds = std::chrono::duration<double>(elapsed).count();
  char text[48];
  if (seconds < 60) {
    std::snprintf(text, sizeof text, "%.1f s", seconds);
  } else {
    const auto whole = static_cast<long long>(seconds);
    std::snprintf(text, sizeof text, "%lld min %02lld s", whole / 60, whole % 60);
  }
  return text;
}

// For whoever watches at a terminal a run whose console went elsewhere (or
// was quiet): what the run leaves behind, and how long it took. A console
// shown whole on the terminal says it already, and gets nothing extra.
void tell_what_was_written(const std::string& prefix, bool quiet, bool closeness_written, bool harmonic_written,
                           std::chrono::steady_clock::time_point started) {
  if (isatty(STDERR_FILENO) != 1 || (!quiet && isatty(STDOUT_FILENO) == 1)) return;
  const std::string closeness = prefix + ClosenessMeasure::kTraits.file_suffix;
  const std::string harmonic = prefix + HarmonicMeasure::kTraits.file_suffix;
  const std::string written = closeness_written && harmonic_written ? closeness + " and " + harmonic
                              : closeness_written                   ? closeness + " (not " + harmonic + ")"
                              : harmonic_written                    ? harmonic + " (not " + closeness + ")"
                                                                    : "no result file";
  std::fprintf(stderr, "Wrote %s in %s\n", written.c_str(),
               duration_text(std::chrono::steady_clock::now() - started).c_str());
}

// The counts, the sample and the banner, unless the run is quiet.
void print_preamble(bool quiet) {
  if (quiet) return;
  print_counts();
  PrintGraph(kSampleActors);
  print_banner();
}

int run(const CommandLine& line) {
  const auto started = std::chrono::steady_clock::now();
  const std::string& outputFn = line.output_base;
  const std::string folder = line.data_folder.value_or(kDataFolder);
  watch_for_interruption();
  const HeldRunLock held;
  if (!no_other_run_writing(outputFn)) return kAnotherRun;
  report_unwritable_result_files(outputFn);
  const Loaded loaded = load(folder, line.quiet ? stderr : stdout);
  if (loaded == Loaded::kPartly) return kUnread;
  print_preamble(line.quiet);
  if (A.empty()) print_note("0 actors: nothing to rank");
  const CollabGraph graph = CollabGraph::from_store();
  SearchMemo memo(graph);  // harmonic mostly decides from the levels closeness found
  const size_t search_states = search_states_told(graph, memo, line.top, line.workers);
  if (search_states == 0) return kNoMemory;
  ConsoleLines lines;
  SilentOutcomes silent;
  RunProgress progress;
  const RunSetup setup{line.workers, line.quiet ? static_cast<OutcomeSink&>(silent) : lines, progress};
  const uint64_t k = line.top;
  const Ranking by_closeness = with_progress_bar(
      "closeness", progress, [&] { return closeness(k, graph, memo, setup, search_states); }, line.quiet);
  // An older harmonic file beside the new closeness one would pass for a pair
  // of this run, were the run to stop before its own harmonic file is in
  // place: it goes before the new closeness file comes in, and leaves its
  // permissions to the new harmonic file.
  const std::optional<mode_t> harmonic_mode = remove_regular_file(outputFn + HarmonicMeasure::kTraits.file_suffix);
  const bool closeness_written = write_ranking_file<ClosenessMeasure>(outputFn, by_closeness, line.digits);
  const Ranking by_harmonic = with_progress_bar(
      "harmonic", progress, [&] { return harmonic(k, graph, memo, setup, search_states); }, line.quiet);
  const bool harmonic_written = write_ranking_file<HarmonicMeasure>(outputFn, by_harmonic, line.digits, harmonic_mode);
  PrintFinalTable(by_closeness, by_harmonic);
  const bool console_complete = console_written();
  tell_what_was_written(outputFn, line.quiet, closeness_written, harmonic_written, started);
  if (loaded == Loaded::kNothing) return kUnread;
  return closeness_written && harmonic_written && console_complete ? kComplete : kUnwritten;
}

// Loads the graph, its line reports on standard error so that standard
// output holds the answers alone, and finds the asked actors; or the status
// the run ends with.
std::variant<std::vector<int32_t>, int> load_and_find(const CommandLine& line, const std::vector<std::string>& asked) {
  watch_for_interruption();
  const Loaded loaded = load(line.data_folder.value_or(kDataFolder), stderr);
  if (loaded != Loaded::kWhole) return kUnread;
  AskedActors found = find_asked_actors(asked);
  for (const std::string& note : found.notes) print_note(note);
  if (!found.unknown.empty()) {
    std::fprintf(stderr, "actors_graph: %s\n", found.unknown.c_str());
    return kUsageError;
  }
  return std::move(found.ids);
}

int print_answers(const std::string& lines) {
  std::fwrite(lines.data(), 1, lines.size(), stdout);
  return console_written() ? kComplete : kUnwritten;
}

// Each asked actor answered once, in the order first asked.
int answer_standings(const CommandLine& line) {
  const auto ids = load_and_find(line, line.asked);
  if (const int* status = std::get_if<int>(&ids)) return *status;
  const CollabGraph graph = CollabGraph::from_store();
  SearchMemo memo(graph);
  // Every actor may contend.
  const size_t search_states = search_states_told(graph, memo, graph.num_actors(), line.workers);
  if (search_states == 0) return kNoMemory;
  SilentOutcomes no_lines;  // only the answers are shown
  RunProgress progress;
  const RunSetup setup{line.workers, no_lines, progress};
  const Standings standings =
      find_standings(each_once(std::get<std::vector<int32_t>>(ids)), graph, memo, setup, search_states);
  return print_answers(standing_lines(standings, graph, line.digits, line.distances));
}

// No ranking, so neither the memo nor the memory plan: one search.
int answer_chain(const CommandLine& line) {
  const auto ids = load_and_find(line, line.chain_ends);
  if (const int* status = std::get_if<int>(&ids)) return *status;
  const std::vector<int32_t>& ends = std::get<std::vector<int32_t>>(ids);
  return print_answers(chain_lines(CollabGraph::from_store(), ends[0], ends[1]));
}

int run_as_asked(const CommandLine& line) {
  if (line.mode == CommandLine::Mode::kStandings) return answer_standings(line);
  if (line.mode == CommandLine::Mode::kChain) return answer_chain(line);
  return run(line);
}

}  // namespace

int RunSequence(int argc, char** argv) {
  const char* invoked_as = argc > 0 ? argv[0] : "actors_graph";
  const auto parsed = parse_command_line(argc, argv, {kRankingLength, kWorkers, kPrintedDigits});
  if (const UsageError* error = std::get_if<UsageError>(&parsed)) {
    std::fprintf(stderr, "actors_graph: %s\n", error->reason.c_str());
    print_usage(invoked_as);
    return kUsageError;
  }
  const CommandLine& line = std::get<CommandLine>(parsed);
  if (line.mode == CommandLine::Mode::kHelp) {
    print_help(invoked_as);
    return kComplete;
  }
  if (line.mode == CommandLine::Mode::kVersion) {
    print_version();
    return kComplete;
  }
  try {
    return run_as_asked(line);
  } catch (const std::system_error& error) {  // a run throws them only when a thread cannot be started
    std::fprintf(stderr, "Could not start a thread: %s\n", error.what());
    return kNoThread;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "Not enough memory to load and rank this graph\n");
    return kNoMemory;
  }
}
