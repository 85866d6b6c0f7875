#include "app/run_sequence.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>
#include <system_error>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "app/final_table.h"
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

void print_usage(const char* invoked_as) {
  std::printf("Usage: %s OUTPUT_FILE_NAME\n", invoked_as);
  std::fflush(stdout);
}

void print_help(const char* invoked_as) {
  print_usage(invoked_as);
  std::printf(
      "       %s --top K OUTPUT_FILE_NAME\n"
      "       %s --rank ACTOR [--rank ACTOR ...]\n"
      "Reads the actors, films and relations from ../data/data_actor_graph/Attori.txt, FilmFiltrati.txt and\n"
      "Relazioni.txt (relative to the working folder), ranks the actors by closeness and by harmonic centrality,\n"
      "prints the progress and both top 100s, and writes them to OUTPUT_FILE_NAME_c.txt and OUTPUT_FILE_NAME_h.txt.\n"
      "  --top K       rank the top K instead of the top 100 (any K from 1 up; more K, more time)\n"
      "  --rank ACTOR  rank nobody and write no file: print where ACTOR (an identifier, or a name as in\n"
      "                Attori.txt) stands in each ranking, with its score and its exact rank among all the\n"
      "                actors; several --rank share one pass, which takes about as long as a whole run for\n"
      "                actors near the top, longer for those further down\n"
      "The file formats, the messages and the exit statuses are told in the README.md of actors_graph.\n",
      invoked_as, invoked_as);
  std::fflush(stdout);
}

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

// Loads the store and tells on standard error what loading found; false when
// a file could not be read whole: rankings of a partly read graph would look
// complete, so better none at all.
bool loaded_whole(std::FILE* line_reports) {
  ReadReport loading = DataRead(line_reports);
  loading += BuildGraph(line_reports);
  for (const std::string& unread : loading.unread) std::fprintf(stderr, "Could not read %s\n", unread.c_str());
  for (const std::string& note : loading.notes) print_note(note);
  report_negative_identifiers();
  return loading.unread.empty();
}

// The search states every ranking of the run holds, each keeping up to
// `kept` entries, or 0 (told) when not even one fits.
size_t search_states_told(const CollabGraph& graph, const SearchMemo& memo, uint64_t kept) {
  const MemoryPlan plan =
      plan_search_states(memo.linking_graph(), FastEngine::beside_the_states(graph, memo, kWorkers, kept), kWorkers);
  if (plan.states == 0) report_no_memory_for_a_search(plan);
  return plan.states;
}

int run(const std::string& outputFn, uint64_t k) {
  watch_for_interruption();
  const HeldRunLock held;
  if (!no_other_run_writing(outputFn)) return kAnotherRun;
  report_unwritable_result_files(outputFn);
  if (!loaded_whole(stdout)) return kUnread;
  print_counts();
  PrintGraph(kSampleActors);
  print_banner();
  if (A.empty()) print_note("0 actors: nothing to rank");
  const CollabGraph graph = CollabGraph::from_store();
  SearchMemo memo(graph);  // harmonic mostly decides from the levels closeness found
  const size_t search_states = search_states_told(graph, memo, k);
  if (search_states == 0) return kNoMemory;
  ConsoleRun console(kWorkers);
  const RunSetup& setup = console.setup;
  const Ranking by_closeness =
      with_progress_bar("closeness", console.progress, [&] { return closeness(k, graph, memo, setup, search_states); });
  // An older harmonic file beside the new closeness one would pass for a pair
  // of this run, were the run to stop before its own harmonic file is in
  // place: it goes before the new closeness file comes in, and leaves its
  // permissions to the new harmonic file.
  const std::optional<mode_t> harmonic_mode = remove_regular_file(outputFn + HarmonicMeasure::kTraits.file_suffix);
  const bool closeness_written = write_ranking_file<ClosenessMeasure>(outputFn, by_closeness);
  const Ranking by_harmonic =
      with_progress_bar("harmonic", console.progress, [&] { return harmonic(k, graph, memo, setup, search_states); });
  const bool harmonic_written = write_ranking_file<HarmonicMeasure>(outputFn, by_harmonic, harmonic_mode);
  PrintFinalTable(by_closeness, by_harmonic);
  const bool console_complete = console_written();
  return closeness_written && harmonic_written && console_complete ? kComplete : kUnwritten;
}

// Standard output holds the answers alone, so loading's reports go to standard error.
int answer_standings(const std::vector<std::string>& asked) {
  watch_for_interruption();
  if (!loaded_whole(stderr)) return kUnread;
  std::vector<int32_t> ids;
  for (const std::string& text : asked) {
    const auto found = find_asked_actor(text);
    if (const std::string* why = std::get_if<std::string>(&found)) {
      std::fprintf(stderr, "actors_graph: %s\n", why->c_str());
      return kUsageError;
    }
    const AskedActor& actor = std::get<AskedActor>(found);
    if (!actor.note.empty()) print_note(actor.note);
    ids.push_back(actor.id);
  }
  const CollabGraph graph = CollabGraph::from_store();
  SearchMemo memo(graph);
  const size_t search_states = search_states_told(graph, memo, graph.num_actors());  // every actor may contend
  if (search_states == 0) return kNoMemory;
  SilentOutcomes no_lines;  // only the answers are shown
  RunProgress progress;
  const RunSetup setup{kWorkers, no_lines, progress};
  const std::string lines = standing_lines(find_standings(ids, graph, memo, setup, search_states), graph);
  std::fwrite(lines.data(), 1, lines.size(), stdout);
  return console_written() ? kComplete : kUnwritten;
}

int run_as_asked(const CommandLine& line) {
  return line.mode == CommandLine::Mode::kStandings ? answer_standings(line.asked) : run(line.output_base, line.top);
}

}  // namespace

int RunSequence(int argc, char** argv) {
  const char* invoked_as = argc > 0 ? argv[0] : "actors_graph";
  const auto parsed = parse_command_line(argc, argv, kRankingLength);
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
