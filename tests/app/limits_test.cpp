// Hostile input and the limits a user can hit: bytes the program never
// expected, identifiers at both ends of the 32-bit range, huge texts, and
// result files that cannot be written whole. Whatever comes in, the store
// stays consistent, the rankings stay exact, and a result file is either
// written whole or reported as failed. What is too slow for a unit test (a
// line of a hundred megabytes, twenty million relations, a film of a hundred
// thousand actors, a full tmpfs, memory and thread exhaustion) is measured by
// tests/app/limits_test.sh.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "engine_runs.h"
#include "graph/collab_graph.h"
#include "graph/input/readers.h"
#include "graph/store.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// The bytes of a literal, NUL bytes included.
template <size_t N>
std::string bytes(const char (&text)[N]) {
  return std::string(text, N - 1);
}

struct BothRankings {
  Ranking by_closeness, by_harmonic;
};

// Both rankings of whatever is loaded; their console text goes.
BothRankings rank_both(uint64_t k) {
  const CollabGraph graph = CollabGraph::from_store();
  BothRankings rankings;
  capture_stdout([&] {
    rankings.by_closeness = fast_ranking<ClosenessMeasure>(k, graph);
    rankings.by_harmonic = fast_ranking<HarmonicMeasure>(k, graph);
  });
  return rankings;
}

// Both rankings of whatever is loaded must be the true best k.
void expect_exact_rankings(uint64_t k) {
  const BothRankings rankings = rank_both(k);
  expect_true_top_k(rankings.by_closeness, all_closeness_scores(), k, Order::kAscending);
  expect_true_top_k(rankings.by_harmonic, all_harmonic_scores(), k, Order::kDescending);
}

struct HostileTextCase {
  const char* name;
  GraphText text;
  const char* printed;  // what loading reports
  size_t actors, films;
};

void PrintTo(const HostileTextCase& c, std::ostream* os) { *os << c.name; }

class HostileText : public testing::TestWithParam<HostileTextCase> {};

TEST_P(HostileText, LoadsConsistentlyAndRanksExactly) {
  const HostileTextCase& c = GetParam();
  EXPECT_EQ(load_texts(c.text), c.printed);
  EXPECT_EQ(A.size(), c.actors);
  EXPECT_EQ(F.size(), c.films);
  EXPECT_EQ(store_mismatch(), "");
  expect_exact_rankings(3);
}

// "0\tAda\n12\tBo\n" as a UTF-16 editor saves it.
const std::string kUtf16 = bytes(
    "\xFF\xFE"
    "0\0\t\0A\0d\0a\0\n\0"
    "1\0"
    "2\0\t\0B\0o\0\n\0");

INSTANTIATE_TEST_SUITE_P(
    HostileInput, HostileText,
    testing::Values(
        HostileTextCase{"OnlyCarriageReturns",
                        {"\r\r\r\r", "\r\r", "\r"},
                        "Could not read the line 1 of Actors file\nCould not read the line 1 of Film file\n"
                        "Could not read the line 1 of Releations file\n",
                        0,
                        0},
        HostileTextCase{"WindowsLineEnds",
                        {"0\tAda\r\n12\tBo\r\n\r\n", "1\tFilm\r\n", "1\t0\r\n1\t12\r\n"},
                        "Could not read the line 3 of Actors file\n",
                        2,
                        1},
        HostileTextCase{"Utf16",
                        {kUtf16, "", ""},
                        "Could not read the line 1 of Actors file\nCould not read the line 2 of Actors file\n"
                        "Could not read the line 3 of Actors file\n",
                        0,
                        0},
        HostileTextCase{"Utf8ByteOrderMark",
                        {"\xEF\xBB\xBF"
                         "0\tAda\n12\tBo\n",
                         "", ""},
                        "Could not read the line 1 of Actors file\n",
                        1,
                        0},
        HostileTextCase{"NulBytes",
                        {bytes("0\tA\0da\n\0\n12\tBo\n"), bytes("1\t\0\n"), "1\t0\n1\t12\n"},
                        "Could not read the line 2 of Actors file\n",
                        2,
                        1},
        // The relations file given as the actors file, and the other way round.
        HostileTextCase{"SwappedFiles",
                        {"1\t0\n1\t12\n", "1\tFilm\n", "0\tAda\n12\tBo\n"},
                        "Could not read the line 1 of Releations file\nCould not read the line 2 of Releations file\n",
                        1,
                        1},
        HostileTextCase{"RangeEnds",
                        {"2147483647\tTop\n-2147483648\tBottom\n0\tZero\n2147483648\tOver\n",
                         "-2147483648\tLow\n2147483647\tHigh\n",
                         "-2147483648\t-2147483648\n-2147483648\t0\n2147483647\t0\n2147483647\t2147483647\n"},
                        "Could not read the line 4 of Actors file\n",
                        3,
                        2},
        HostileTextCase{"RelationsWithoutActors", {"", "1\tFilm\n", "1\t0\n1\t12\n"}, "", 0, 1},
        HostileTextCase{"RelationsWithoutFilms", {"0\tAda\n", "", "1\t0\n"}, "", 1, 0},
        HostileTextCase{"OnlyTabs",
                        {"\t\t\n\t\n\n", "\t", "\t\t\t\n"},
                        "Could not read the line 1 of Actors file\nCould not read the line 2 of Actors file\n"
                        "Could not read the line 1 of Film file\nCould not read the line 1 of Releations file\n",
                        0,
                        0}),
    [](const auto& info) { return std::string(info.param.name); });

// Random bytes over an alphabet, with line feeds often enough for many lines.
std::string random_text(std::mt19937_64& rng, const std::string& alphabet, size_t size) {
  std::string text(size, '\n');
  for (char& c : text) {
    if (rng() % 16 != 0) c = alphabet[rng() % alphabet.size()];
  }
  return text;
}

TEST(HostileInput, RandomBytesKeepTheStoreConsistentAndTheRankingsExact) {
  std::string every_byte(256, '\0');
  for (int b = 0; b < 256; ++b) every_byte[b] = static_cast<char>(b);
  for (const std::string& alphabet : {every_byte, std::string("0123456789\t\r -+")}) {
    for (uint64_t seed : {1, 2, 3}) {
      std::mt19937_64 rng(seed);
      const auto text = [&](size_t size) { return random_text(rng, alphabet, size); };
      load_texts({text(3000), text(1000), text(6000)});
      EXPECT_EQ(store_mismatch(), "") << "seed " << seed;
      expect_exact_rankings(5);
    }
  }
}

// Everyone co-appears with everyone: every score ties.
TEST(HostileInput, OneFilmWithEveryoneRanksEveryoneEqual) {
  constexpr int kActors = 2000;
  GraphText text{"", "1\tEveryone\n", ""};
  for (int a = 0; a < kActors; ++a) {
    text.actors += std::to_string(a) + "\tActor " + std::to_string(a) + "\n";
    text.relations += "1\t" + std::to_string(a) + "\n";
  }
  load_texts(text);
  const auto [by_closeness, by_harmonic] = rank_both(100);
  ASSERT_EQ(by_closeness.size(), 100u);
  ASSERT_EQ(by_harmonic.size(), 100u);
  EXPECT_DOUBLE_EQ(by_closeness.front().score, 1.0);
  for (const RankedEntry& entry : by_closeness) EXPECT_EQ(entry.score, by_closeness.front().score) << entry.id;
  for (const RankedEntry& entry : by_harmonic) EXPECT_EQ(entry.score, kActors - 1.0) << entry.id;
}

// Two actors in one film: both score 1 in either ranking.
const GraphText kPair{"0\tAda\n12\tBo\n", "1\tFilm\n", "1\t0\n1\t12\n"};
const char kPairResults[] = "0\tAda\t1\n12\tBo\t1\n";

TEST(ProgramLimits, LastLinesWithoutLineFeed) {
  ScratchDir dir;
  write_graph(dir, {"0\tAda\n12\tBo", "1\tFilm", "1\t0\n1\t12"});
  const ProgramRun run = run_program(dir, "res");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(read_file(dir.run_dir() + "/res_c.txt"), kPairResults);
  EXPECT_EQ(read_file(dir.run_dir() + "/res_h.txt"), kPairResults);
}

TEST(ProgramLimits, NamesTravelWholeToTheResultFiles) {
  for (const std::string& name : {std::string(1 << 20, 'm'), bytes("C\0r\r\xFF\xC3(y")}) {
    ScratchDir dir;
    write_graph(dir, {"0\t" + name + "\n12\tBo\n", kPair.films, kPair.relations});
    const ProgramRun run = run_program(dir, "res");
    EXPECT_EQ(run.status, 0);
    const std::string results = "0\t" + name + "\t1\n12\tBo\t1\n";
    EXPECT_EQ(read_file(dir.run_dir() + "/res_c.txt"), results);
    EXPECT_EQ(read_file(dir.run_dir() + "/res_h.txt"), results);
    EXPECT_NE(run.out.find("0 " + name + "\n\tCC: 1\n"), std::string::npos);
  }
}

struct ResultPathCase {
  const char* name;
  std::function<void(const std::string& run_dir)> prepare;
  std::string base_name;  // shell text
  int status;
  std::string err;
  std::vector<std::string> whole_files;  // relative to the working folder
};

void PrintTo(const ResultPathCase& c, std::ostream* os) { *os << c.name; }

class ResultPath : public testing::TestWithParam<ResultPathCase> {};

TEST_P(ResultPath, EachFileIsWholeOrReported) {
  const ResultPathCase& c = GetParam();
  ScratchDir dir;
  write_graph(dir, kPair);
  c.prepare(dir.run_dir());
  const ProgramRun run = run_program(dir, c.base_name);
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.err, c.err);
  for (const std::string& file : c.whole_files) EXPECT_EQ(read_file(dir.run_dir() + "/" + file), kPairResults) << file;
}

const std::string kLongName(300, 'x');
const std::string kNameOfTheLongestLock(250, 'x');
void nothing(const std::string&) {}

// Told at the start, and again when written.
std::string told_too_long(const std::string& base_name) {
  std::string told;
  for (const char* start : {"Cannot write result file ", "Could not write "}) {
    for (const char* suffix : {"_c.txt", "_h.txt"}) told += start + base_name + suffix + ": File name too long\n";
  }
  return told;
}

INSTANTIATE_TEST_SUITE_P(
    ProgramLimits, ResultPath,
    testing::Values(ResultPathCase{"UnderARegularFile",
                                   [](const std::string& run) { std::ofstream(run + "/somefile") << "x"; },
                                   "somefile/out",
                                   2,
                                   "Cannot write result files: somefile: Not a directory\n"
                                   "Could not write somefile/out_c.txt: Not a directory\n"
                                   "Could not write somefile/out_h.txt: Not a directory\n",
                                   {}},
                    ResultPathCase{"ResultPathIsAFolder",
                                   [](const std::string& run) { fs::create_directory(run + "/res_c.txt"); },
                                   "res",
                                   2,
                                   "Could not write res_c.txt: Is a directory\n",
                                   {"res_h.txt"}},
                    ResultPathCase{"FullDisk",
                                   [](const std::string& run) { fs::create_symlink("/dev/full", run + "/res_c.txt"); },
                                   "res",
                                   2,
                                   "Could not write res_c.txt: No space left on device\n",
                                   {"res_h.txt"}},
                    ResultPathCase{"NameTooLong",
                                   nothing,
                                   kLongName,
                                   2,
                                   "Note: " + kLongName + ".lock: File name too long: running without the lock\n" +
                                       told_too_long(kLongName),
                                   {}},
                    // 255 bytes with ".lock", 256 with "_c.txt".
                    ResultPathCase{"NameTooLongWithTheSuffixAlone",
                                   nothing,
                                   kNameOfTheLongestLock,
                                   2,
                                   told_too_long(kNameOfTheLongestLock),
                                   {}},
                    ResultPathCase{"BaseNameIsAFolder",
                                   [](const std::string& run) { fs::create_directory(run + "/res"); },
                                   "res",
                                   0,
                                   "",
                                   {"res_c.txt", "res_h.txt"}},
                    ResultPathCase{"Dot", nothing, ".", 0, "", {"._c.txt", "._h.txt"}},
                    ResultPathCase{"Empty", nothing, "''", 0, "", {"_c.txt", "_h.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramLimits, ConsoleOnAFullDiskEndsWithStatusTwo) {
  ScratchDir dir;
  write_graph(dir, kPair);
  const ProgramRun run = run_program(dir, "res", "/dev/full");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "Could not write standard output: No space left on device\n");
  EXPECT_EQ(read_file(dir.run_dir() + "/res_c.txt"), kPairResults);
  EXPECT_EQ(read_file(dir.run_dir() + "/res_h.txt"), kPairResults);
}

// A standard output closed at start is told as the writes to it would be,
// and no file of the run takes its descriptor: the console text goes nowhere.
TEST(ProgramLimits, AClosedStandardOutputEndsWithStatusTwo) {
  ScratchDir dir;
  write_graph(dir, kPair);
  for (const char* arguments : {"res", "--rank 0"}) {
    const ProgramRun run = run_program(dir, arguments, "/dev/null >&-");
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.err, "Could not write standard output: Bad file descriptor\n") << arguments;
  }
  EXPECT_EQ(read_file(dir.run_dir() + "/res_c.txt"), kPairResults);
  EXPECT_EQ(read_file(dir.run_dir() + "/res_h.txt"), kPairResults);
  EXPECT_FALSE(fs::exists(dir.run_dir() + "/res.lock"));
}

// Stacks that would reserve 4 GiB each (their size follows ulimit -s) in 11
// GiB of address space: under an address-space limit the threads reserve a
// small stack instead, so all twelve workers start and the run completes.
TEST(ProgramLimits, AHugeStackLimitLeavesRoomForEveryWorker) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers reserve more address space than the limit leaves";
#endif
  ScratchDir dir;
  write_graph(dir, kPair);
  const ProgramRun run = run_program(dir, "res", "../stdout.txt", "ulimit -s 4194304 && ulimit -v 12000000 && ");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(read_file(dir.run_dir() + "/res_c.txt"), kPairResults);
}

// A file size limit (ulimit -f, in KiB) below the result files' size: each is
// reported as on a full disk, and nothing is left, neither a part nor a
// temporary file; SIGXFSZ must not end the run unreported.
TEST(ProgramLimits, AFileSizeLimitIsReportedLikeAFullDisk) {
  ScratchDir dir;
  const std::string name(2000, 'n');
  write_graph(dir, {"0\t" + name + "\n12\tBo\n", kPair.films, kPair.relations});
  const ProgramRun run = run_program(dir, "res", "/dev/null", "ulimit -f 1 && ");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "Could not write res_c.txt: File too large\nCould not write res_h.txt: File too large\n");
  EXPECT_TRUE(fs::is_empty(dir.run_dir()));
}

TEST(ProgramLimits, AProcessLimitEndsTheRunWithStatusFour) {
  if (geteuid() == 0) GTEST_SKIP() << "ulimit -u does not hold root";
  ScratchDir dir;
  write_graph(dir, kPair);
  const ProgramRun run = run_program(dir, "res", "../stdout.txt", "ulimit -u 1 && ");
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err.rfind("Could not start a thread: ", 0), 0u) << run.err;
  EXPECT_TRUE(fs::is_empty(dir.run_dir()));
}

// Address-space limits a couple of MiB apart, across the range where the
// memory plan goes from no thread stacks at all to a state for every core:
// each run completes, or says why not with the status of its own, and never
// aborts, whichever allocation of whichever thread finds the limit first.
TEST(ProgramLimits, AddressSpaceLimitsEndEveryRunCleanly) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers reserve more address space than the limits leave";
#endif
  ScratchDir dir;
  const std::string generate = std::string(GEN_GRAPH_EXE) + " --out " + dir.root() + "/data/data_actor_graph" +
                               " --actors 40000 --films 16000 --relations 160000 --seed 1 > /dev/null";
  ASSERT_EQ(std::system(generate.c_str()), 0);
  int completed = 0;
  for (int kib = 130000; kib <= 190000; kib += 2048) {
    const ProgramRun run = run_program(dir, "res", "/dev/null", "ulimit -v " + std::to_string(kib) + " && ");
    const std::string first_line = run.err.substr(0, run.err.find('\n'));
    const bool clean = (run.status == 0 && run.err.empty()) ||
                       (run.status == 4 && first_line.rfind("Could not start a thread: ", 0) == 0) ||
                       (run.status == 5 && first_line.rfind("Not enough memory to ", 0) == 0);
    EXPECT_TRUE(clean) << "ulimit -v " << kib << ": status " << run.status << ", " << first_line;
    completed += run.status == 0;
  }
  EXPECT_GT(completed, 0) << "no limit of the sweep let a run complete";
}

// An input that exists but cannot be read (here a folder) would make results
// of a partial graph look complete: the run stops before ranking.
TEST(ProgramLimits, UnreadableInputStopsTheRunWithStatusThree) {
  for (const std::string& file : {kActorsFile, kFilmsFile, kRelationsFile}) {
    ScratchDir dir;
    write_graph(dir, kPair);
    fs::remove(dir.data_path(file));
    fs::create_directory(dir.data_path(file));
    const ProgramRun run = run_program(dir, "res");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, std::string("Could not read ../data/data_actor_graph/") + file + ": Is a directory\n");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(fs::is_empty(dir.run_dir())) << file;
  }
}

}  // namespace
