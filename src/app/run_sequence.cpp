#include "app/run_sequence.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>
#include <system_error>
#include <vector>

#include "app/answers/asked_actors.h"
#include "app/answers/chain.h"
#include "app/answers/standings.h"
#include "app/command/command_line.h"
#include "app/command/help_text.h"
#include "app/common/failure.h"
#include "app/common/program_measures.h"
#include "app/files/replaced_file.h"
#include "app/files/result_file.h"
#include "app/files/run_lock.h"
#include "app/files/run_summary.h"
#include "app/final_table.h"
#include "app/interruption.h"
#include "app/progress/progress_bar.h"
#include "centrality/fast/fast_engine.h"
#include "centrality/fast/fast_rankings.h"
#include "centrality/fast/search/memory_plan.h"
#include "centrality/fast/search_memo.h"
#include "console/console_lines.h"
#include "console/print_graph.h"
#include "graph/collab_graph.h"
#include "graph/input/readers.h"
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

// The messages that name the result files are sentences about a pair ("A
// and B", "A (not B)"): a third measure would need them worded anew.
static_assert(ProgramMeasures::kCount == 2, "the messages below name two result files");

bool no_other_run_writing(const std::string& outputFn) {
  if (take_run_lock(outputFn) != RunLock::kHeldByAnotherRun) return true;
  const std::vector<std::string> paths = result_paths(outputFn);
  std::fprintf(stderr, "Another run is writing %s and %s: this one stops\n", paths[0].c_str(), paths[1].c_str());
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
  const MemoryPlan plan = plan_search_states(
      memo.linking_graph(), FastEngine::beside_the_states(ProgramMeasures{}, graph, memo, workers, kept), workers);
  if (plan.states == 0) report_no_memory_for_a_search(plan);
  return plan.states;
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
  SilentOutcomes silent;
  RunProgress progress;
  ProgramRankings rankings;
  std::array<bool, ProgramMeasures::kCount> written{};
  std::vector<std::optional<mode_t>> modes(ProgramMeasures::kCount);
  // Each ranking's file goes in as soon as it is ranked, in the list's order.
  for_each_measure(ProgramMeasures{}, [&]<class Measure, size_t i>() {
    ConsoleLines lines(MeasureTexts<Measure>::kProgressLabel);
    const RunSetup setup{line.workers, line.quiet ? static_cast<OutcomeSink&>(silent) : lines, progress};
    rankings[i] = with_progress_bar(
        MeasureTexts<Measure>::kName, progress,
        [&] { return fast_ranking<Measure>(line.top, graph, memo, setup, search_states); }, line.quiet);
    if (i == 0) modes = remove_older_files_after_the_first(outputFn);
    const std::optional<Failure> unwritten = write_ranking_file<Measure>(outputFn, rankings[i], line.digits, modes[i]);
    if (unwritten) std::fprintf(stderr, "%s\n", unwritten->message.c_str());
    written[i] = !unwritten;
  });
  PrintFinalTable(rankings);
  const bool console_complete = console_written();
  tell_what_was_written(outputFn, line.quiet, written, started);
  if (loaded == Loaded::kNothing) return kUnread;
  const bool all_written = std::all_of(written.begin(), written.end(), [](bool w) { return w; });
  return all_written && console_complete ? kComplete : kUnwritten;
}

// Tells a failure on standard error, unless it was told already, and gives its status.
int told(const Failure& failure) {
  if (!failure.message.empty()) std::fprintf(stderr, "actors_graph: %s\n", failure.message.c_str());
  return failure.status;
}

// Loads the graph, its line reports on standard error so that standard
// output holds the answers alone, and finds the asked actors; or the status
// the run ends with.
Result<std::vector<int32_t>> load_and_find(const CommandLine& line, const std::vector<std::string>& asked) {
  watch_for_interruption();
  const Loaded loaded = load(line.data_folder.value_or(kDataFolder), stderr);
  if (loaded != Loaded::kWhole) return Failure{"", kUnread};  // loading told why
  AskedActors found = find_asked_actors(asked);
  for (const std::string& note : found.notes) print_note(note);
  if (found.unknown) return Failure{found.unknown->message, kUsageError};
  return std::move(found.ids);
}

int print_answers(const std::string& lines) {
  std::fwrite(lines.data(), 1, lines.size(), stdout);
  return console_written() ? kComplete : kUnwritten;
}

// Each asked actor answered once, in the order first asked.
int answer_standings(const CommandLine& line) {
  const auto ids = load_and_find(line, line.asked);
  if (const Failure* failure = std::get_if<Failure>(&ids)) return told(*failure);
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
  if (const Failure* failure = std::get_if<Failure>(&ids)) return told(*failure);
  const std::vector<int32_t>& ends = std::get<std::vector<int32_t>>(ids);
  return print_answers(chain_lines(CollabGraph::from_store(), StoreView{A, F}, ends[0], ends[1]));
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
  if (const Failure* usage_error = std::get_if<Failure>(&parsed)) {
    told(*usage_error);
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
