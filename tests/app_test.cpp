// The executable as a user runs it, and the final table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "app/final_table.h"
#include "graph/readers.h"
#include "test_support.h"

namespace {

// No argument and two arguments are both refused, with the usage text on standard output. The
// folder is checked after both runs, so a file left by either one fails the test.
TEST(Program, UsageErrorsTouchNothing) {
  ScratchDir dir;
  for (const char* arguments : {"", "one two"}) {
    const ProgramRun run = run_program(dir, arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "Usage: " ACTORS_GRAPH_EXE " OUTPUT_FILE_NAME\n");
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.run_dir()));
}

// The films form the path Ada - Bo - Cy, and Dee is in none. Closeness is scaled by the share of
// actors reached: Bo reaches 2 of the 3 others at total distance 2, so 2/2 * 2/3 = 0.666667, while
// Ada has distances 1 and 2, so 2/3 * 2/3 = 0.444444. Harmonic adds the inverse distances: Ada
// gets 1 + 1/2 = 1.5.
TEST(Program, WholeRunOnASmallGraph) {
  ScratchDir dir;
  dir.write_data(kActorsFile, "0\tAda\n12\tBo\n24\tCy\n36\tDee\n");
  dir.write_data(kFilmsFile, "1\tFirst\n2\tSecond\n");
  dir.write_data(kRelationsFile, "1\t0\n1\t12\n2\t12\n2\t24\nbad line\n");
  const ProgramRun run = run_program(dir, "res");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // The malformed relation is reported on standard output and skipped, without changing the
  // status. Dee has no block in the film listing, yet is counted and ranked with 0.
  EXPECT_EQ(run.out,
            "Could not read the line 5 of Releations file\n"
            "Numero film: 2\n"
            "Numero attori: 4\n"
            "0 (Ada):\n\t- 1 (First)\n\t\t* 12 (Bo)\n\n"
            "12 (Bo):\n\t- 1 (First)\n\t\t* 0 (Ada)\n\t- 2 (Second)\n\t\t* 24 (Cy)\n\n"
            "24 (Cy):\n\t- 2 (Second)\n\t\t* 12 (Bo)\n\n"
            "Grafo, grafo delle mie brame... chi \xC3\xA8 il pi\xC3\xB9 centrale del reame?\n\n"
            "0 Ada\n\tCC: 0.444444\n12 Bo\n\tCC: 0.666667\n24 Cy\n\tCC: 0.444444\n36 Dee\n\tCC: 0\n"
            "0 Ada\n\tHC: 1.5\n12 Bo\n\tHC: 2\n24 Cy\n\tHC: 1.5\n36 Dee\n\tHC: 0\n"
            "\n                CLOSENESS CENTRALITY                         HARMONIC CENTRALITY\n"
            "                       Bo : 0.666667                               Bo :        2\n"
            "                      Ada : 0.444444                              Ada :      1.5\n"
            "                       Cy : 0.444444                               Cy :      1.5\n"
            "                      Dee :        0                              Dee :        0\n");
  // Unlike the console lines above, the files go best first, and equal scores by ascending
  // identifier: Ada (0) before Cy (24).
  EXPECT_EQ(read_file(dir.run_dir() + "/res_c.txt"), "12\tBo\t0.666667\n0\tAda\t0.444444\n24\tCy\t0.444444\n36\tDee\t0\n");
  EXPECT_EQ(read_file(dir.run_dir() + "/res_h.txt"), "12\tBo\t2\n0\tAda\t1.5\n24\tCy\t1.5\n36\tDee\t0\n");
}

// Absent input files count as empty ones: the run succeeds, prints the table heading without rows
// and still creates its result files.
TEST(Program, MissingDataGivesZeroCountsAndEmptyFiles) {
  ScratchDir dir;
  const ProgramRun run = run_program(dir, "res");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "Numero film: 0\nNumero attori: 0\n"
            "Grafo, grafo delle mie brame... chi \xC3\xA8 il pi\xC3\xB9 centrale del reame?\n\n"
            "\n                CLOSENESS CENTRALITY                         HARMONIC CENTRALITY\n");
  EXPECT_TRUE(std::filesystem::exists(dir.run_dir() + "/res_c.txt"));
  EXPECT_EQ(read_file(dir.run_dir() + "/res_h.txt"), "");
}

// The missing folder is not created, and a failure on the first file does not stop the attempt on
// the second. The rankings still reach the console, so the work is not lost.
TEST(Program, UnwritableResultFilesEndWithStatusTwo) {
  ScratchDir dir;
  dir.write_data(kActorsFile, "0\tAda\n");
  const ProgramRun run = run_program(dir, "no-such-folder/res");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "Could not write no-such-folder/res_c.txt: No such file or directory\n"
            "Could not write no-such-folder/res_h.txt: No such file or directory\n");
  EXPECT_NE(run.out.find("                      Ada :        0                              Ada :        0\n"),
            std::string::npos);
}

TEST(FinalTable, LongNamesWidenTheirRowAndInfinityShowsZero) {
  load_texts({"1\tabcdefghijklmnopqrstuvwxyz1234\n2\tShort\n", "", ""});
  const std::string table = capture_stdout([] {
    // The closeness ranking carries farness, and the table prints its inverse: 0.5 shows as 2,
    // infinity as 0. Names are looked up by identifier in the loaded store. A name over 25
    // characters pushes the rest of its own row only.
    PrintFinalTable({{1, 0.5}, {2, std::numeric_limits<double>::infinity()}}, {{2, 12.25}, {1, 1e-5}});
  });
  EXPECT_EQ(table,
            "\n                CLOSENESS CENTRALITY                         HARMONIC CENTRALITY\n"
            "abcdefghijklmnopqrstuvwxyz1234 :        2                            Short :    12.25\n"
            "                    Short :        0        abcdefghijklmnopqrstuvwxyz1234 :    1e-05\n");
}

TEST(FinalTable, StopsAtTheShorterRanking) {
  load_texts({"1\tA\n2\tB\n", "", ""});
  const std::string table = capture_stdout([] { PrintFinalTable({{1, 1.0}, {2, 2.0}}, {{1, 3.0}}); });
  // Three line feeds are the blank line, the heading and a single row: the second closeness entry
  // has no harmonic partner and is left out.
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 3);
}

}  // namespace
