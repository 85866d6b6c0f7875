// The executable as a user runs it, and the final table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "app/answers/asked_actors.h"
#include "app/final_table.h"
#include "graph/input/readers.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// The accented letters are written as UTF-8 bytes, so the comparison does not depend on how this
// source is encoded. The blank line at the end belongs to the text the program prints.
const std::string kBanner = "Grafo, grafo delle mie brame... chi \xC3\xA8 il pi\xC3\xB9 centrale del reame?\n\n";
// Starts with a line end and ends with one, so it counts for two lines of output. The tests also
// search for it to find where the table begins in a longer output.
const std::string kTableHead = "\n                CLOSENESS CENTRALITY                         HARMONIC CENTRALITY\n";

// text with every "ROOT" replaced by the scratch folder, links resolved, as
// the program names the paths it looked for.
std::string with_root(std::string text, const ScratchDir& dir) {
  // The scratch folder must still exist here, since fs::canonical throws on a path that does not.
  const std::string root = fs::canonical(dir.root()).string();
  // The search goes on after the text just put in. Started again at the same place, it would never
  // end with a scratch folder whose own path holds "ROOT".
  for (size_t at = text.find("ROOT"); at != std::string::npos; at = text.find("ROOT", at + root.size())) {
    // 4 is the length of "ROOT".
    text.replace(at, 4, root);
  }
  return text;
}

// Each says why on standard error, before the usage line; an option's value
// is never taken for the base name, nor a missing one filled from it.
TEST(Program, UsageErrorsSayWhyAndTouchNothing) {
  ScratchDir dir;
  // The empty films and relations files would each give an "empty" note if they were loaded. As
  // standard error is compared whole below, the cases also show that the arguments are refused
  // before any loading.
  write_graph(dir, {"0\tAda\n", "", ""});
  struct Case {
    // The command line after the program's name, with quotes grouping as in a shell: ' 5' is one
    // argument that starts with a space, and '' is an empty one.
    const char* arguments;
    // The text between "actors_graph: " and the line end, which together must be all of standard
    // error.
    const char* reason;
  };
  const std::string not_a_length = "--top needs a whole number from 1 up, not ";
  // The numbers stand at the edges of what is taken: 18446744073709551616 is 2^64, one more than
  // 64 bits hold; 0 and 1025 lie just outside the workers' 1 to 1024; 0 and 18 just outside the
  // digits' 1 to 17. Where a value is missing, as in "--top out", the next argument is judged as
  // the value and the message quotes it. After "--" even "--top" is a plain name, hence the
  // complaint about a second one.
  for (const Case& c : std::initializer_list<Case>{
           {"", "no OUTPUT_FILE_NAME"},
           {"one two", "one OUTPUT_FILE_NAME only, not also \"two\""},
           // A mistyped option, not a base name: "./-res" names files starting with '-'.
           {"--bogus", "unknown option \"--bogus\""},
           {"-x", "unknown option \"-x\""},
           {"-", "unknown option \"-\""},
           {"--help me", "--help goes alone"},
           {"--top", "--top needs the length of the rankings"},
           {"--top out", "--top needs a whole number from 1 up, not \"out\""},
           {"--top 0 out", "--top needs a whole number from 1 up, not \"0\""},
           {"--top -5 out", "--top needs a whole number from 1 up, not \"-5\""},
           {"--top +5 out", "--top needs a whole number from 1 up, not \"+5\""},
           {"--top 1.5 out", "--top needs a whole number from 1 up, not \"1.5\""},
           {"--top ' 5' out", "--top needs a whole number from 1 up, not \" 5\""},
           {"--top 18446744073709551616 out", "--top needs a whole number from 1 up, not \"18446744073709551616\""},
           {"--top 5", "no OUTPUT_FILE_NAME"},
           {"--top 5 --top 6 out", "--top is given twice"},
           {"out --top 5", "options go before OUTPUT_FILE_NAME: \"--top\""},
           {"--rank", "--rank needs an actor's identifier or name"},
           {"--rank 0 out", "--rank writes no file, so it takes no OUTPUT_FILE_NAME: \"out\""},
           {"--rank 0 --bogus", "unknown option \"--bogus\""},
           {"--top 5 --rank 0", "--top and --rank do not go together: --rank ranks against every actor"},
           {"--no-distances out", "--no-distances goes with --rank: it leaves out the distance tables of its answers"},
           {"--no-distances=yes --rank 0", "--no-distances takes no value"},
           {"--path", "--path needs two actors, each an identifier or a name"},
           {"--path=0", "--path needs two actors, each an identifier or a name"},
           {"--path 0 12 out", "--path writes no file, so it takes no OUTPUT_FILE_NAME: \"out\""},
           {"--path 0 12 --rank 0", "--path and --rank do not go together"},
           {"--top 5 --path 0 12", "--top and --path do not go together: --path ranks nobody"},
           {"--path 0 12 --path 0 24", "--path is given twice"},
           {"--path 0 12 --no-distances",
            "--no-distances goes with --rank: it leaves out the distance tables of its answers"},
           {"--top=abc out", "--top needs a whole number from 1 up, not \"abc\""},
           {"--top= out", "--top needs a whole number from 1 up, not \"\""},
           {"--threads", "--threads needs the number of workers"},
           {"--threads 0 out", "--threads needs a whole number from 1 to 1024, not \"0\""},
           {"--threads=1025 out", "--threads needs a whole number from 1 to 1024, not \"1025\""},
           {"--threads 2 --threads 3 out", "--threads is given twice"},
           {"--digits 18 out", "--digits needs a whole number from 1 to 17, not \"18\""},
           {"--digits=0 out", "--digits needs a whole number from 1 to 17, not \"0\""},
           {"--data", "--data needs the folder of Attori.txt, FilmFiltrati.txt and Relazioni.txt"},
           {"--data '' out", "--data needs a folder, not an empty name"},
           {"--data a --data=b out", "--data is given twice"},
           {"--quiet=yes out", "--quiet takes no value"},
           {"--version out", "--version goes alone"},
           {"--=5 out", "unknown option \"--\""},
           {"-- out --top", "one OUTPUT_FILE_NAME only, not also \"--top\""},
           // The start of the result files' names, not a folder to write into.
           {"dir/",
            "OUTPUT_FILE_NAME \"dir/\" ends in '/': it is the start of the result files' names, such as "
            "\"dir/result\""},
       }) {
    // A graph is in place for each case, so a refusal can come from the arguments alone and not
    // from absent data.
    const ProgramRun run = run_program(dir, c.arguments);
    EXPECT_EQ(run.status, 1) << c.arguments;
    EXPECT_EQ(run.err, std::string("actors_graph: ") + c.reason + "\n") << c.arguments;
    // The usage line goes to standard output even for an error, and holds the path the program was
    // started by.
    EXPECT_EQ(run.out, "Usage: " ACTORS_GRAPH_EXE " OUTPUT_FILE_NAME\n") << c.arguments;
  }
  // Checked once after the loop, as a file left by an earlier case would still be there.
  EXPECT_TRUE(std::filesystem::is_empty(dir.run_dir()));
}

// Status 1 and nothing on standard output, every unknown actor named in one line.
void expect_unknown_actors(const ProgramRun& run, const std::string& named) {
  EXPECT_EQ(run.status, 1);
  // One unknown actor holds back the answers for the known ones too: "--rank 0 --rank Nobody"
  // prints nothing about actor 0.
  EXPECT_EQ(run.out, "");
  // Searched for rather than compared whole, because loading's own reports share standard error.
  // The line end after the names makes sure that no further name follows; a name asked twice is to
  // be listed once.
  EXPECT_NE(run.err.find("actors_graph: no actor has the identifier or the name " + named + "\n"), std::string::npos)
      << run.err;
}

// Bo (12) links Ada (0) and Neg (-2) to Cy (24); Dee (36) and the other Bo
// (48) play in nothing.
const GraphText kTwoFilms = {"-2\tNeg\n0\tAda\n12\tBo\n24\tCy\n36\tDee\n48\tBo\n", "1\tFirst\n2\tSecond\n",
                             "1\t0\n1\t12\n2\t12\n2\t24\n1\t-2\nbad line\n"};

// The ranked are those with identifiers from 0: the negative one is told
// where it would stand; actors alone share the last score. Loading's
// reports go to standard error, so standard output holds the answers alone.
TEST(Program, RankTellsWhereEachAskedActorStandsAndWritesNothing) {
  ScratchDir dir;
  write_graph(dir, kTwoFilms);
  // A value may start with '-': the -2 after --rank is an identifier, not an option. The answers
  // come in the order asked.
  const ProgramRun run = run_program(dir, "--rank Bo --rank 36 --rank -2 --rank 0");
  EXPECT_EQ(run.status, 0);
  // Closeness is (r-1)^2 / ((n-1) * s), with n the 6 stored actors, r those reached, itself
  // included, and s the sum of distances. Bo reaches 3 others at distance 1: 9 / (5 * 3) = 0.6.
  // Ada has distances 1, 1 and 2: 9 / (5 * 4) = 0.45, harmonic 1 + 1 + 1/2 = 2.5, average 4/3. The
  // negative actor counts in n and in the distances but not in "of 5". Neg scores as Ada does, so
  // it would share rank 2, while Ada's own line counts 0 equal because Neg is not ranked.
  EXPECT_EQ(run.out,
            "12 Bo: closeness 0.6, rank 1 of 5 (0 equal)\n"
            "12 Bo: harmonic 3, rank 1 of 5 (0 equal)\n"
            "  0\t1\n  1\t3\n  unreachable\t2\n  average distance\t1\n"
            "36 Dee: closeness 0, rank 4 of 5 (1 equal)\n"
            "36 Dee: harmonic 0, rank 4 of 5 (1 equal)\n"
            "  0\t1\n  unreachable\t5\n"
            "-2 Neg: closeness 0.45, not ranked (a negative identifier), but would be rank 2 of 5 (1 equal)\n"
            "-2 Neg: harmonic 2.5, not ranked (a negative identifier), but would be rank 2 of 5 (1 equal)\n"
            "  0\t1\n  1\t2\n  2\t1\n  unreachable\t2\n  average distance\t1.33333\n"
            "0 Ada: closeness 0.45, rank 2 of 5 (0 equal)\n"
            "0 Ada: harmonic 2.5, rank 2 of 5 (0 equal)\n"
            "  0\t1\n  1\t2\n  2\t1\n  unreachable\t2\n  average distance\t1.33333\n");
  EXPECT_EQ(run.err,
            "Could not read the line 6 of Releations file\n"
            "Note: 1 actor has a negative identifier: it is counted but not ranked\n"
            "Note: 2 actors are named \"Bo\": taking the first, 12\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir.run_dir()));

  // Every unknown actor in one line, with the name it likely meant; an
  // actor asked twice, by identifier and by name, is answered once, its
  // average distance with the digits asked, or without its table.
  expect_unknown_actors(run_program(dir, "--rank 0 --rank Nobody --rank ' bo ' --rank Nobody"),
                        "\"Nobody\" or \" bo \" (did you mean \"Bo\", 12?)");
  EXPECT_TRUE(std::filesystem::is_empty(dir.run_dir()));
  // The same actor in three spellings, the last with '='. The average distance is exactly 1, so
  // three digits print it no differently.
  const ProgramRun twice = run_program(dir, "--rank 12 --rank Bo --rank=12 --digits 3");
  EXPECT_EQ(twice.status, 0);
  EXPECT_EQ(twice.out,
            "12 Bo: closeness 0.6, rank 1 of 5 (0 equal)\n"
            "12 Bo: harmonic 3, rank 1 of 5 (0 equal)\n"
            "  0\t1\n  1\t3\n  unreachable\t2\n  average distance\t1\n");
  // Ada's average distance is 4/3, shown as 1.33333 by default and as 1.3 with two digits.
  const ProgramRun digits = run_program(dir, "--rank Ada --digits 2");
  EXPECT_EQ(digits.status, 0);
  // Compares from the "unreachable" line to the end. Were that line absent, find would give npos
  // and substr would throw, which also fails the test.
  EXPECT_EQ(digits.out.substr(digits.out.find("  unreachable")), "  unreachable\t2\n  average distance\t1.3\n");
  // --no-distances takes out the whole table, the average distance included, and may stand between
  // two --rank options.
  const ProgramRun untabled = run_program(dir, "--rank 12 --no-distances --rank Bo");
  EXPECT_EQ(untabled.status, 0);
  EXPECT_EQ(untabled.out,
            "12 Bo: closeness 0.6, rank 1 of 5 (0 equal)\n"
            "12 Bo: harmonic 3, rank 1 of 5 (0 equal)\n");
}

// By identifier, else by name, the first of its namesakes with a note; a
// name borne by actor -1 finds it, though -1 is also what FindActor gives
// for no actor.
TEST(AskedActors, AnArgumentNamesTheActorOfThatIdentifierElseOfThatName) {
  // The texts are built to clash: actor 7 is named "3", which is also the identifier of one of the
  // two Twins, and actor -1 has the identifier that can be mistaken for "none found".
  load_texts({"-5\tTwin\n-1\tMinus\n3\tTwin\n7\t3\n", "", ""});
  struct Case {
    const char* asked;
    int32_t id;
    // Empty when the actor was found by its identifier, or by a name that no other actor has. "3"
    // finds a Twin, yet gives no note, since no choice among namesakes was made.
    const char* note;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"Minus", -1, ""},
           {"-1", -1, ""},
           {"Twin", -5, "2 actors are named \"Twin\": taking the first, -5"},
           {"3", 3, ""},
           {"7", 7, ""},
       }) {
    const auto found = find_asked_actor(c.asked);
    // Stops the test here on a failure, because the std::get calls below would throw on the other
    // alternative.
    ASSERT_TRUE(std::holds_alternative<AskedActor>(found)) << c.asked;
    EXPECT_EQ(std::get<AskedActor>(found).id, c.id) << c.asked;
    EXPECT_EQ(std::get<AskedActor>(found).note, c.note) << c.asked;
  }
  // Names are matched with their case, so "twin" finds nobody. The suggestion ignores case and
  // gives the first namesake, -5. The message is just the part that names the actor; the program
  // puts its own sentence before it.
  EXPECT_EQ(std::get<Failure>(find_asked_actor("twin")).message, "\"twin\" (did you mean \"Twin\", -5?)");
}

// One line per actor and per film between, then the length; actors named as
// --rank takes them. Loading's reports go to standard error, and nothing is
// written, not even a lock.
TEST(Program, PathPrintsAShortestChainAndWritesNothing) {
  ScratchDir dir;
  write_graph(dir, kTwoFilms);
  struct Case {
    const char* arguments;
    // Actor lines start at the first column and film lines with a TAB. The length counts the
    // films, that is the steps between actors: Ada, Bo, Cy is 2.
    const char* out;
  };
  // The cases cover two films in a row, a first actor given after '=' with a negative identifier,
  // two actors in separate parts of the graph, and one actor asked twice by name and by
  // identifier, which gives a chain of one line and length 0.
  for (const Case& c : std::initializer_list<Case>{
           {"--path Ada Cy", "0\tAda\n\t1\tFirst\n12\tBo\n\t2\tSecond\n24\tCy\nlength 2\n"},
           {"--path=-2 0", "-2\tNeg\n\t1\tFirst\n0\tAda\nlength 1\n"},
           {"--path 36 Ada", "not connected\n"},
           {"--path Ada 0", "0\tAda\nlength 0\n"},
       }) {
    const ProgramRun run = run_program(dir, c.arguments);
    // "not connected" is an answer, not an error, so its status is 0 as well.
    EXPECT_EQ(run.status, 0) << c.arguments;
    EXPECT_EQ(run.out, c.out) << c.arguments;
    // No note on namesakes is expected: the chain passes through a Bo, but none of the cases asks
    // for that name.
    EXPECT_EQ(run.err,
              "Could not read the line 6 of Releations file\n"
              "Note: 1 actor has a negative identifier: it is counted but not ranked\n")
        << c.arguments;
  }
  expect_unknown_actors(run_program(dir, "--path Nobody ' ada '"),
                        "\"Nobody\" or \" ada \" (did you mean \"Ada\", 0?)");
  EXPECT_TRUE(std::filesystem::is_empty(dir.run_dir()));
}

// The path x - y - z: x's closeness 2/3 and harmonic 1.5.
const GraphText kPath = {"0\tX\n12\tY\n24\tZ\n", "1\tXY\n2\tYZ\n", "1\t0\n1\t12\n2\t12\n2\t24\nbad\n"};
// Each name is set right-aligned in 25 columns and each value in 8, with 8 spaces between the two
// halves. X has distances 1 and 2 among 3 actors, so its closeness is 4 / (2 * 3) = 0.666667 and
// its harmonic centrality 1 + 1/2 = 1.5. X and Z tie and stand in the order of their identifiers.
const std::string kPathTable =
    "\n                CLOSENESS CENTRALITY                         HARMONIC CENTRALITY\n"
    "                        Y :        1                                Y :        2\n"
    "                        X : 0.666667                                X :      1.5\n"
    "                        Z : 0.666667                                Z :      1.5\n";

// Standard output holds the final table alone; what else loading says goes
// to standard error; the files are those of a plain run.
TEST(Program, QuietPrintsTheFinalTableAlone) {
  ScratchDir dir;
  write_graph(dir, kPath);
  // The reference for the quiet run: its files must be the same, and its output must end in the
  // same table. The two base names differ so that neither run replaces the other's files.
  const ProgramRun plain = run_program(dir, "plain");
  const ProgramRun quiet = run_program(dir, "--quiet res");
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.out, kPathTable);
  // Without --quiet this same report goes to standard output, among the listing and the scores.
  EXPECT_EQ(quiet.err, "Could not read the line 5 of Releations file\n");
  // The table must reach to the end of the plain output: anything printed after it would make the
  // two texts differ.
  EXPECT_EQ(plain.out.substr(plain.out.find(kTableHead)), kPathTable);
  for (const char* suffix : {"_c.txt", "_h.txt"}) {
    EXPECT_EQ(read_file(dir.run_dir() + "/res" + suffix), read_file(dir.run_dir() + "/plain" + suffix));
  }
}

// --data names the folder, with or without its '/', relative to the
// working folder; the notes and the message name the folder looked in.
TEST(Program, DataReadsTheThreeFilesFromTheFolderGiven) {
  ScratchDir dir;
  write_graph(dir, kPath);
  const ProgramRun plain = run_program(dir, "plain");
  // Moving the folder away leaves nothing at the default place, so a run that ignored --data could
  // not give the same output. The program works in ROOT/run, from where ../mine is ROOT/mine.
  fs::rename(dir.root() + "/data/data_actor_graph", dir.root() + "/mine");
  for (const char* folder : {"../mine", "../mine/"}) {
    const ProgramRun run = run_program(dir, std::string("--data ") + folder + " res");
    EXPECT_EQ(run.status, 0) << folder;
    // The folder's name does not appear on standard output, so the two texts can be compared
    // whole.
    EXPECT_EQ(run.out, plain.out) << folder;
    EXPECT_EQ(read_file(dir.run_dir() + "/res_c.txt"), read_file(dir.run_dir() + "/plain_c.txt"));
  }
  const ProgramRun nowhere = run_program(dir, "--data=../nowhere --quiet res");
  // Status 3 tells that none of the three files could be opened. Even with --quiet the reasons
  // still reach standard error.
  EXPECT_EQ(nowhere.status, 3);
  // With nobody to rank, the table is its heading alone.
  EXPECT_EQ(nowhere.out, kTableHead);
  // The note gives the folder as it was typed and then the path it led to. Only the root goes
  // through fs::canonical, as "nowhere" does not exist and would make it throw.
  EXPECT_NE(nowhere.err.find("Note: ../nowhere/Relazioni.txt: not found: looked for " +
                             fs::canonical(dir.root()).string() + "/nowhere/Relazioni.txt"),
            std::string::npos)
      << nowhere.err;
  EXPECT_NE(nowhere.err.find("Could not open any of Attori.txt, FilmFiltrati.txt and Relazioni.txt in ../nowhere: "),
            std::string::npos);
  // The run with no data replaces the results that the runs above left under the same base name,
  // here with an empty file.
  EXPECT_EQ(read_file(dir.run_dir() + "/res_c.txt"), "");
}

// The result files' values with the digits asked, 17 reading back as the
// very double; the console keeps its 6.
TEST(Program, DigitsSetTheSignificantDigitsOfTheResultFiles) {
  ScratchDir dir;
  write_graph(dir, kPath);
  const ProgramRun run = run_program(dir, "--digits 17 res");
  EXPECT_EQ(run.status, 0);
  // Y stands first with 1. X and Z have the double nearest to 2/3, which takes all 17 digits to
  // write.
  EXPECT_EQ(read_file(dir.run_dir() + "/res_c.txt"),
            "12\tY\t1\n0\tX\t0.66666666666666663\n24\tZ\t0.66666666666666663\n");
  // An exact comparison on purpose: 17 significant digits are enough to get any double back
  // unchanged. The value is the inverse of 1.5, which is (n-1) * s / (r-1)^2 = 2 * 3 / 4 for X.
  EXPECT_EQ(std::stod("0.66666666666666663"), 1 / 1.5);
  EXPECT_NE(run.out.find("0 X\n\tCC: 0.666667\n"), std::string::npos);
  EXPECT_EQ(run_program(dir, "--digits=1 res").status, 0);
  // With one digit X's and Z's 1.5 is written as 2, the same text as Y's. Y still comes first,
  // though X has the lower identifier, so the order comes from the values and not from their
  // rounded text.
  EXPECT_EQ(read_file(dir.run_dir() + "/res_h.txt"), "12\tY\t2\n0\tX\t2\n24\tZ\t2\n");
}

// "--top=K" as "--top K"; after "--" a name that starts with '-' is the base name.
TEST(Program, ValuesAfterAnEqualsSignAndNamesAfterADoubleDash) {
  ScratchDir dir;
  write_graph(dir, kPath);
  // "--" ends the options, so "-res" is a base name and not an unknown option.
  const ProgramRun run = run_program(dir, "--top=1 -- -res");
  EXPECT_EQ(run.status, 0);
  // One line, as --top=1 asks, where the whole ranking would have three.
  EXPECT_EQ(read_file(dir.run_dir() + "/-res_c.txt"), "12\tY\t1\n");
  EXPECT_EQ(read_file(dir.run_dir() + "/-res_h.txt"), "12\tY\t2\n");
}

// --top 2 keeps the true best 2 of each ranking, ties by identifier, in the
// files and the table; a --top beyond the actors ranks them all, as the
// default does on a graph of fewer than 100.
TEST(Program, TopKRanksKActors) {
  ScratchDir dir;
  // Ada, Bo and Cy form a path and Dee is alone. Bo's closeness is 4 / (3 * 2) = 0.666667. Ada and
  // Cy tie at 4 / (3 * 3) = 0.444444 for the second place.
  write_graph(dir, {"0\tAda\n12\tBo\n24\tCy\n36\tDee\n", "1\tFirst\n2\tSecond\n", "1\t0\n1\t12\n2\t12\n2\t24\n"});
  const ProgramRun two = run_program(dir, "--top 2 res");
  EXPECT_EQ(two.status, 0);
  // The tie at the cut goes to the lower identifier: Ada (0) is kept and Cy (24) left out.
  EXPECT_EQ(read_file(dir.run_dir() + "/res_c.txt"), "12\tBo\t0.666667\n0\tAda\t0.444444\n");
  EXPECT_EQ(read_file(dir.run_dir() + "/res_h.txt"), "12\tBo\t2\n0\tAda\t1.5\n");
  EXPECT_EQ(two.out.substr(two.out.find(kTableHead)),
            kTableHead +
                "                       Bo : 0.666667                               Bo :        2\n"
                "                      Ada : 0.444444                              Ada :      1.5\n");
  // Both runs use the base name "res", so nothing but --top differs between them.
  const std::string by_default = run_program(dir, "res").out;
  const ProgramRun beyond = run_program(dir, "--top 1000000 res");
  EXPECT_EQ(beyond.status, 0);
  EXPECT_EQ(beyond.out, by_default);
}

// The leading "./" keeps the argument from being read as an option, and the files still land in
// the working folder under the name "-res".
TEST(Program, ABaseNameStartingWithADashIsNamedFromTheFolder) {
  ScratchDir dir;
  write_graph(dir, {"0\tAda\n12\tBo\n", "1\tFilm\n", "1\t0\n1\t12\n"});
  const ProgramRun run = run_program(dir, "./-res");
  EXPECT_EQ(run.status, 0);
  // Two actors in one film have closeness 1 / (1 * 1) = 1 each, so the order is that of the
  // identifiers.
  EXPECT_EQ(read_file(dir.run_dir() + "/-res_c.txt"), "0\tAda\t1\n12\tBo\t1\n");
  EXPECT_EQ(read_file(dir.run_dir() + "/-res_h.txt"), "0\tAda\t1\n12\tBo\t1\n");
}

// The full text of a plain run, in order: the unreadable line, the counts, the listing, the
// banner, both sets of scores and the table. Dee, who plays in nothing, is counted and ranked with
// 0 but has no entry in the listing.
TEST(Program, WholeRunOnASmallGraph) {
  ScratchDir dir;
  dir.write_data(kActorsFile, "0\tAda\n12\tBo\n24\tCy\n36\tDee\n");
  dir.write_data(kFilmsFile, "1\tFirst\n2\tSecond\n");
  dir.write_data(kRelationsFile, "1\t0\n1\t12\n2\t12\n2\t24\nbad line\n");
  const ProgramRun run = run_program(dir, "res");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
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
  // The files hold the actors from the best score down, while the scores printed before the table
  // follow the identifiers.
  EXPECT_EQ(read_file(dir.run_dir() + "/res_c.txt"),
            "12\tBo\t0.666667\n0\tAda\t0.444444\n24\tCy\t0.444444\n36\tDee\t0\n");
  EXPECT_EQ(read_file(dir.run_dir() + "/res_h.txt"), "12\tBo\t2\n0\tAda\t1.5\n24\tCy\t1.5\n36\tDee\t0\n");
}

// As a run of an empty graph, but not a success: none of the user's files was read.
TEST(Program, MissingDataGivesZeroCountsAndEmptyFilesAndStatusThree) {
  ScratchDir dir;
  const ProgramRun run = run_program(dir, "res");
  EXPECT_EQ(run.status, 3);
  // With no actors, the listing and both sets of scores vanish and the banner is followed directly
  // by the table's heading.
  EXPECT_EQ(run.out,
            "Numero film: 0\nNumero attori: 0\n"
            "Grafo, grafo delle mie brame... chi \xC3\xA8 il pi\xC3\xB9 centrale del reame?\n\n"
            "\n                CLOSENESS CENTRALITY                         HARMONIC CENTRALITY\n");
  EXPECT_TRUE(std::filesystem::exists(dir.run_dir() + "/res_c.txt"));
  EXPECT_EQ(read_file(dir.run_dir() + "/res_h.txt"), "");
}

// The results cannot be saved, but the run still loads, ranks and prints the table.
TEST(Program, UnwritableResultFilesEndWithStatusTwo) {
  ScratchDir dir;
  // One file that can be read is enough to avoid status 3, so the status below speaks of the
  // results alone.
  dir.write_data(kActorsFile, "0\tAda\n");
  const ProgramRun run = run_program(dir, "no-such-folder/res");
  EXPECT_EQ(run.status, 2);
  // The order matters: the folder that cannot be written to is told before loading's notes, so the
  // user learns of it early in a long run. Each result file is then named again when its writing
  // fails.
  EXPECT_EQ(run.err,
            with_root("Cannot write result files: no-such-folder: No such file or directory\n"
                      "Note: ../data/data_actor_graph/FilmFiltrati.txt: not found: looked for "
                      "ROOT/data/data_actor_graph/FilmFiltrati.txt from the working folder ROOT/run; read as empty\n"
                      "Note: ../data/data_actor_graph/Relazioni.txt: not found: looked for "
                      "ROOT/data/data_actor_graph/Relazioni.txt from the working folder ROOT/run; read as empty\n"
                      "Could not write no-such-folder/res_c.txt: No such file or directory\n"
                      "Could not write no-such-folder/res_h.txt: No such file or directory\n",
                      dir));
  // The final table is still printed, so the ranking is not lost with the files.
  EXPECT_NE(run.out.find("                      Ada :        0                              Ada :        0\n"),
            std::string::npos);
}

TEST(Program, HelpTellsTheUsageAndTouchesNothing) {
  // Each spelling gets its own scratch folder, so the check for an empty working folder is not
  // helped or spoiled by the other. As the films and relations files are empty, loading them would
  // also have left notes on standard error.
  for (const char* argument : {"--help", "-h"}) {
    ScratchDir dir;
    write_graph(dir, {"0\tAda\n", "", ""});
    const ProgramRun run = run_program(dir, argument);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // The first line with its line end: the same usage line that the argument errors print.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), "Usage: " ACTORS_GRAPH_EXE " OUTPUT_FILE_NAME\n");
    EXPECT_NE(run.out.find("writes them to OUTPUT_FILE_NAME_c.txt and OUTPUT_FILE_NAME_h.txt"), std::string::npos);
    EXPECT_NE(run.out.find("README.md"), std::string::npos);
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      // Lines that hold the executable's path are let off the limit of 80 columns, since its
      // length depends on where the program was built.
      if (line.find(ACTORS_GRAPH_EXE) == std::string::npos) {
        EXPECT_LE(line.size(), 80u) << line;
      }
    }
    EXPECT_TRUE(fs::is_empty(dir.run_dir()));
  }
  // No graph is written here: the version must be told without any data.
  const ScratchDir dir;
  const ProgramRun version = run_program(dir, "--version");
  EXPECT_EQ(version.status, 0);
  // Looks at the start alone, so more may follow the version number.
  EXPECT_TRUE(version.out.starts_with("actors_graph 1.0.0")) << version.out;
  EXPECT_EQ(version.err, "");
}

// The mistakes of a newcomer, each told by a note on standard error after
// loading, with standard output the same as it ever was.
struct NoteCase {
  // Shown when a case fails, and also the last part of the test's name: it must be unique within
  // the suite and made of letters, digits and underscores.
  const char* name;
  // Puts the scratch folder in the state the case is about, before the program runs.
  std::function<void(const ScratchDir&)> prepare;
  std::string out;
  std::string err;  // ROOT stands for the scratch folder
  // 3 in the cases where none of the three files could be opened. Files that are merely empty, odd
  // or partly absent leave it at 0.
  int status = 0;
};

// GoogleTest finds this by the argument's namespace, so it must stay in the same one as NoteCase.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }

// Needs no setup of its own: each run of the test makes its folder and fills it through the case's
// prepare.
class LoadingNote : public testing::TestWithParam<NoteCase> {};

TEST_P(LoadingNote, GoesToStandardErrorOnly) {
  const NoteCase& c = GetParam();
  ScratchDir dir;
  c.prepare(dir);
  const ProgramRun run = run_program(dir, "res");
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.out, c.out);
  // ROOT can be filled in only here, since each test has a scratch folder of its own that is not
  // known when the cases are built.
  EXPECT_EQ(run.err, with_root(c.err, dir));
}

// Built from kBanner and kTableHead, so it must stay below them: constants of one source file that
// are set at run time are set in the order they are written.
const std::string kNothingLoaded = "Numero film: 0\nNumero attori: 0\n" + kBanner + kTableHead;
// One note for each file, then the line that sums them up and the note that nobody is ranked. The
// "empty" notes of the other cases are for files that exist, and do not appear here.
const std::string kNothingFound =
    "Note: ../data/data_actor_graph/Attori.txt: not found: looked for ROOT/data/data_actor_graph/Attori.txt "
    "from the working folder ROOT/run; read as empty\n"
    "Note: ../data/data_actor_graph/FilmFiltrati.txt: not found: looked for "
    "ROOT/data/data_actor_graph/FilmFiltrati.txt from the working folder ROOT/run; read as empty\n"
    "Note: ../data/data_actor_graph/Relazioni.txt: not found: looked for ROOT/data/data_actor_graph/Relazioni.txt "
    "from the working folder ROOT/run; read as empty\n"
    "Could not open any of Attori.txt, FilmFiltrati.txt and Relazioni.txt in ../data/data_actor_graph/: --data "
    "DIR reads them from another folder\n"
    "Note: 0 actors: nothing to rank\n";
// What follows the banner when Ada and Bo are stored but nothing links them: a score of 0 each, in
// both rankings. The banner is not part of it, so a case adds it in front.
const std::string kTwoAlone = "0 Ada\n\tCC: 0\n12 Bo\n\tCC: 0\n0 Ada\n\tHC: 0\n12 Bo\n\tHC: 0\n" + kTableHead +
                              "                      Ada :        0                              Ada :        0\n"
                              "                       Bo :        0                               Bo :        0\n";

// Each case gives its name to a test, as in
// Program/LoadingNote.GoesToStandardErrorOnly/WrongFolder. Both outputs are compared whole, so a
// change in one message touches each case that quotes it.
INSTANTIATE_TEST_SUITE_P(
    Program, LoadingNote,
    testing::Values(
        NoteCase{"WrongFolder", [](const ScratchDir& dir) { fs::remove_all(dir.root() + "/data"); }, kNothingLoaded,
                 kNothingFound, 3},
        NoteCase{"DataFolderIsAFile",
                 [](const ScratchDir& dir) {
                   // The folder has to go first, as a file cannot be created under the name of an
                   // existing folder.
                   fs::remove_all(dir.root() + "/data/data_actor_graph");
                   // The unnamed stream is closed at the end of this statement, so the text is on
                   // disk before the program starts. A path that leads through this file then
                   // fails because a part of it is not a folder, which the note tells apart from a
                   // plain absence.
                   std::ofstream(dir.root() + "/data/data_actor_graph") << "0\tAda\n";
                 },
                 kNothingLoaded,
                 "Note: ../data/data_actor_graph/Attori.txt: not found (a part of the path is not a folder): looked "
                 "for ROOT/data/data_actor_graph/Attori.txt from the working folder ROOT/run; read as empty\n"
                 "Note: ../data/data_actor_graph/FilmFiltrati.txt: not found (a part of the path is not a folder): "
                 "looked for ROOT/data/data_actor_graph/FilmFiltrati.txt from the working folder ROOT/run; read as "
                 "empty\n"
                 "Note: ../data/data_actor_graph/Relazioni.txt: not found (a part of the path is not a folder): looked "
                 "for ROOT/data/data_actor_graph/Relazioni.txt from the working folder ROOT/run; read as empty\n"
                 "Could not open any of Attori.txt, FilmFiltrati.txt and Relazioni.txt in ../data/data_actor_graph/: "
                 "--data DIR reads them from another folder\n"
                 "Note: 0 actors: nothing to rank\n",
                 3},
        NoteCase{"MisnamedFile",
                 [](const ScratchDir& dir) {
                   // All three files are written under their right names first; then one is
                   // renamed to differ in case alone, which is what the note has to notice.
                   write_graph(dir, {"0\tAda\n12\tBo\n", "1\tFilm\n", ""});
                   fs::rename(dir.data_path("Relazioni.txt"), dir.data_path("relazioni.txt"));
                 },
                 "Numero film: 1\nNumero attori: 2\n0 (Ada)\n12 (Bo)\n" + kBanner + kTwoAlone,
                 "Note: ../data/data_actor_graph/Relazioni.txt: not found: looked for "
                 "ROOT/data/data_actor_graph/Relazioni.txt from the working folder ROOT/run; read as empty; "
                 "../data/data_actor_graph has relazioni.txt: the names are case-sensitive\n"},
        NoteCase{"ActorsOnly", [](const ScratchDir& dir) { dir.write_data(kActorsFile, "0\tAda\n12\tBo\n"); },
                 "Numero film: 0\nNumero attori: 2\n0 (Ada)\n12 (Bo)\n" + kBanner + kTwoAlone,
                 "Note: ../data/data_actor_graph/FilmFiltrati.txt: not found: looked for "
                 "ROOT/data/data_actor_graph/FilmFiltrati.txt from the working folder ROOT/run; read as empty\n"
                 "Note: ../data/data_actor_graph/Relazioni.txt: not found: looked for "
                 "ROOT/data/data_actor_graph/Relazioni.txt from the working folder ROOT/run; read as empty\n"},
        NoteCase{"SwappedColumns",
                 [](const ScratchDir& dir) {
                   // The actor stands first and the film second. Read as they are, 0, 12 and 7 are
                   // no stored films and 100 is no stored actor, so both counts are 3. The other
                   // way round film 100 exists and so do actors 0 and 12, but not 7: hence "2 of
                   // them would link".
                   write_graph(dir, {"0\tAda\n12\tBo\n", "100\tFilm\n", "0\t100\n12\t100\n7\t100\n"});
                 },
                 "Numero film: 1\nNumero attori: 2\n0 (Ada)\n12 (Bo)\n" + kBanner + kTwoAlone,
                 "Note: ../data/data_actor_graph/Relazioni.txt: none of its 3 relations links a stored film and actor "
                 "(3 name no stored film, 3 no stored actor); each line is a film's identifier, TAB, an actor's; read "
                 "the other way round, 2 of them would link\n"},
        NoteCase{"ByteOrderMark",
                 [](const ScratchDir& dir) {
                   // The text is split in two because a hexadecimal escape takes as many digits as
                   // follow it: in one piece, the '0' of the identifier would become part of \xBF.
                   // The mark spoils just the first line, so Ada is lost and Bo still loads.
                   write_graph(dir, {"\xEF\xBB\xBF"
                                     "0\tAda\n12\tBo\n",
                                     "", ""});
                 },
                 "Could not read the line 1 of Actors file\nNumero film: 0\nNumero attori: 1\n12 (Bo)\n" + kBanner +
                     "12 Bo\n\tCC: 0\n12 Bo\n\tHC: 0\n" + kTableHead +
                     "                       Bo :        0                               Bo :        0\n",
                 "Note: ../data/data_actor_graph/Attori.txt: starts with a UTF-8 byte-order mark, which is not part of "
                 "a number, so line 1 could not be read; save the file without it\n"
                 "Note: ../data/data_actor_graph/FilmFiltrati.txt: empty\n"
                 "Note: ../data/data_actor_graph/Relazioni.txt: empty\n"},
        NoteCase{"EmptyFile",
                 [](const ScratchDir& dir) {
                   // The one relation names a stored film but an actor that does not exist. With
                   // no actors at all, the note on the empty file and the one on nothing to rank
                   // say enough, and none is expected about the relation.
                   write_graph(dir, {"", "1\tFilm\n", "1\t0\n"});
                 },
                 "Numero film: 1\nNumero attori: 0\n" + kBanner + kTableHead,
                 "Note: ../data/data_actor_graph/Attori.txt: empty\nNote: 0 actors: nothing to rank\n"},
        NoteCase{"CarriageReturnLineEnds",
                 [](const ScratchDir& dir) {
                   // Without an LF the whole file is one line, split at its first TAB: identifier
                   // 0, and all the rest, CRs and second TAB included, as the name. Actor 12
                   // therefore does not exist, and Ada has no one to share the film with. The name
                   // is 10 characters long, so the table puts 15 spaces before it.
                   write_graph(dir, {"0\tAda\r12\tBo\r", "1\tFilm\n", "1\t0\n1\t12\n"});
                 },
                 "Numero film: 1\nNumero attori: 1\n0 (Ada\r12\tBo\r):\n\t- 1 (Film)\n\n" + kBanner +
                     "0 Ada\r12\tBo\r\n\tCC: 0\n0 Ada\r12\tBo\r\n\tHC: 0\n" + kTableHead +
                     "               Ada\r12\tBo\r :        0                       Ada\r12\tBo\r :        0\n",
                 "Note: ../data/data_actor_graph/Attori.txt: no LF but 2 CRs, so the whole file is one line; lines "
                 "must end in LF\n"},
        NoteCase{"CarriageReturnLineEndsThenOneLineFeed",
                 [](const ScratchDir& dir) {
                   // The single LF at the end still leaves one line, so the outcome is as in the
                   // case above but for the last CR: the name has 9 characters and the note counts
                   // 1 CR.
                   write_graph(dir, {"0\tAda\r12\tBo\n", "1\tFilm\n", "1\t0\n1\t12\n"});
                 },
                 "Numero film: 1\nNumero attori: 1\n0 (Ada\r12\tBo):\n\t- 1 (Film)\n\n" + kBanner +
                     "0 Ada\r12\tBo\n\tCC: 0\n0 Ada\r12\tBo\n\tHC: 0\n" + kTableHead +
                     "                Ada\r12\tBo :        0                        Ada\r12\tBo :        0\n",
                 "Note: ../data/data_actor_graph/Attori.txt: one LF, at the end, but 1 CR, so the whole file is one "
                 "line; lines must end in LF\n"},
        NoteCase{
            "WindowsLineEndOfAOneLineFile",
            [](const ScratchDir& dir) {
              // The CR sticks to the names and the title, where it shows in the listing and takes
              // one column of the table's padding. It does not hinder the identifier at the end of
              // a relation: "0" with a CR after it still links Ada to the film.
              write_graph(dir, {"0\tAda\r\n", "1\tFilm\r\n", "1\t0\r\n"});
            },
            "Numero film: 1\nNumero attori: 1\n0 (Ada\r):\n\t- 1 (Film\r)\n\n" + kBanner +
                "0 Ada\r\n\tCC: 0\n0 Ada\r\n\tHC: 0\n" + kTableHead +
                "                     Ada\r :        0                             Ada\r :        0\n",
            "Note: ../data/data_actor_graph/Attori.txt: 1 line ends in CR LF (Windows line ends): the CR stays part "
            "of the line, at the end of its name or title; lines must end in LF alone\n"
            "Note: ../data/data_actor_graph/FilmFiltrati.txt: 1 line ends in CR LF (Windows line ends): the CR "
            "stays part of the line, at the end of its name or title; lines must end in LF alone\n"
            "Note: ../data/data_actor_graph/Relazioni.txt: 1 line ends in CR LF (Windows line ends): the CR stays "
            "part of the line, at the end of its name or title; lines must end in LF alone\n"},
        NoteCase{"NegativeIdentifiers",
                 [](const ScratchDir& dir) {
                   // Cy and Dee are in the count of 3 and in the listing, but have no scores and
                   // no row in the table.
                   write_graph(dir, {"-7\tCy\n-5\tDee\n0\tAda\n", "1\tFilm\n", "1\t0\n"});
                 },
                 "Numero film: 1\nNumero attori: 3\n-7 (Cy)\n-5 (Dee)\n0 (Ada):\n\t- 1 (Film)\n\n" + kBanner +
                     "0 Ada\n\tCC: 0\n0 Ada\n\tHC: 0\n" + kTableHead +
                     "                      Ada :        0                              Ada :        0\n",
                 "Note: 2 actors have negative identifiers: they are counted but not ranked\n"},
        NoteCase{
            "CommasAndSpacesForTabs",
            [](const ScratchDir& dir) {
              // A line with no TAB serves as both fields. "0,Ada" gives identifier 0, as the
              // number ends at the comma, and the whole text as the name. "1 0" and "1 12" both
              // give film 1 and actor 1: the film is stored and the actor is not, hence 0 and 2 in
              // the last note. Read the other way round they would be the same, so no such hint is
              // expected.
              write_graph(dir, {"0,Ada\n12\tBo\n24\tCy\n", "1\tFilm\n", "1 0\n1 12\n"});
            },
            "Numero film: 1\nNumero attori: 3\n0 (0,Ada)\n12 (Bo)\n24 (Cy)\n" + kBanner +
                "0 0,Ada\n\tCC: 0\n12 Bo\n\tCC: 0\n24 Cy\n\tCC: 0\n0 0,Ada\n\tHC: 0\n12 Bo\n\tHC: 0\n24 Cy\n\tHC: 0\n" +
                kTableHead +
                "                    0,Ada :        0                            0,Ada :        0\n"
                "                       Bo :        0                               Bo :        0\n"
                "                       Cy :        0                               Cy :        0\n",
            "Note: ../data/data_actor_graph/Attori.txt: 1 line without a TAB, taken whole for both fields (line "
            "1, \"0,Ada\"); fields must be split by a TAB\n"
            "Note: ../data/data_actor_graph/Relazioni.txt: 2 lines without a TAB, each taken whole for both "
            "fields (first: line 1, \"1 0\"); fields must be split by a TAB\n"
            "Note: ../data/data_actor_graph/Relazioni.txt: none of its 2 relations links a stored film and actor (0 "
            "name no stored film, 2 no stored actor); each line is a film's identifier, TAB, an actor's\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first ranking holds the inverse of closeness, which the table turns back: 0.5 is shown as 2,
// and infinity, an actor who reaches no one, as 0. The second ranking's values are shown as they
// are.
TEST(FinalTable, LongNamesWidenTheirRowAndInfinityShowsZero) {
  // The names come with the entries: no store is read.
  const std::string_view long_name = "abcdefghijklmnopqrstuvwxyz1234", short_name = "Short";
  // The entries point to the two names rather than hold them, so the names have to live until the
  // table is printed.
  const std::string table = capture_stdout([&] {
    PrintFinalTable({Ranking{{1, 0.5, &long_name}, {2, std::numeric_limits<double>::infinity(), &short_name}},
                     Ranking{{2, 12.25, &short_name}, {1, 1e-5, &long_name}}});
  });
  // The long name has 30 characters, 5 more than its column. It is not cut: whatever follows it in
  // the row moves 5 columns to the right, while the other row's short name keeps its 25.
  EXPECT_EQ(table,
            "\n                CLOSENESS CENTRALITY                         HARMONIC CENTRALITY\n"
            "abcdefghijklmnopqrstuvwxyz1234 :        2                            Short :    12.25\n"
            "                    Short :        0        abcdefghijklmnopqrstuvwxyz1234 :    1e-05\n");
}

// Rankings of unequal length must not make the table read past the end of the shorter one.
TEST(FinalTable, StopsAtTheShorterRanking) {
  const std::string_view a = "A", b = "B";
  const std::string table = capture_stdout([&] {
    PrintFinalTable({Ranking{{1, 1.0, &a}, {2, 2.0, &b}}, Ranking{{1, 3.0, &a}}});
  });
  // Two line ends come from the heading and one from the single row that both rankings can fill;
  // B, second in the first ranking alone, gets no row.
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 3);
}

}  // namespace
