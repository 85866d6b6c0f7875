// The graph generator: same options, same bytes; the options do what they say.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <sstream>

#include "graph/input/readers.h"
#include "test_support.h"

namespace {

// Runs the generator through the shell and returns its three files joined, so one string
// comparison covers the whole output. A failed run is reported with EXPECT because ASSERT cannot
// be used in a function that returns a value.
std::string generate(const ScratchDir& dir, const std::string& folder, const std::string& options) {
  const std::string out = dir.root() + "/" + folder;
  const std::string command = "'" GEN_GRAPH_EXE "' --out '" + out + "' " + options + " > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return read_file(out + "/" + kActorsFile) + read_file(out + "/" + kFilmsFile) + read_file(out + "/" + kRelationsFile);
}

// stol stops at the tab, so a line starting "24" and a tab gives 24; a line that does not start
// with a number throws.
std::vector<long> first_column(const std::string& text) {
  std::vector<long> values;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) values.push_back(std::stol(line));
  return values;
}

TEST(Generator, SameSeedSameBytesOtherSeedOtherGraph) {
  ScratchDir dir;
  const std::string a = generate(dir, "a", "--actors 2000 --seed 4");
  // A folder of its own for each run, so files left by an earlier run cannot pass for this one's.
  EXPECT_EQ(generate(dir, "b", "--actors 2000 --seed 4"), a);
  EXPECT_NE(generate(dir, "c", "--actors 2000 --seed 5"), a);
}

TEST(Generator, MultiplesOfTwelveAndRepeatedLines) {
  ScratchDir dir;
  generate(dir, "m", "--actors 3000 --mult12 --repeats 0.1 --gaps 0.2 --seed 2");
  const std::vector<long> actors = first_column(read_file(dir.root() + "/m/" + kActorsFile));
  ASSERT_EQ(actors.size(), 3000u);
  for (long id : actors) EXPECT_EQ(id % 12, 0) << id;
  // Identifiers ascend, so the last is the largest. Without gaps it would be 12 * 2999 = 35988;
  // skipping each value with probability 0.2 stretches the range by about a quarter, to around
  // 45000.
  EXPECT_GT(actors.back(), 12 * 3000) << "gaps leave identifiers out";
  const std::string relations = read_file(dir.root() + "/m/" + kRelationsFile);
  std::istringstream lines(relations);
  std::set<std::string> distinct;
  size_t count = 0;
  for (std::string line; std::getline(lines, line); ++count) distinct.insert(line);
  // Multiplying before dividing keeps the 5% margin in whole numbers: 12000 distinct lines put the
  // bar at 12600, while a tenth repeated gives about 13200.
  EXPECT_GT(count, distinct.size() * 105 / 100) << "about a tenth of the lines repeated";
}

// Each refusal says why on standard error, before the usage, with status 1,
// and writes nothing.
TEST(Generator, RefusedOptionsSayWhy) {
  ScratchDir dir;
  struct Case {
    const char* options;
    const char* reason;
  };
  // The values sit just outside a range or are not numbers of the wanted kind. A gap fraction of 1
  // is refused, unlike a repeat fraction of 1, because skipping every value would leave no
  // identifier to use.
  for (const Case& c : std::initializer_list<Case>{
           {"--actors 0", "--actors takes a whole number from 1 up, not 0"},
           {"--films x", "--films takes a whole number from 1 up, not x"},
           {"--relations -1", "--relations takes a whole number from 0 up, not -1"},
           {"--seed=1.5", "--seed takes a whole number, not 1.5"},
           {"--repeats 2", "--repeats takes a fraction from 0 to 1, not 2"},
           {"--gaps 1", "--gaps takes a fraction from 0 to below 1, not 1"},
           {"--size 3", "unknown option --size"},
           {"--actors", "--actors needs a value"},
       }) {
    const std::string command = "'" GEN_GRAPH_EXE "' --out '" + dir.root() + "/g' " + c.options + " 2> '" + dir.root() +
                                "/err.txt' > /dev/null";
    const int status = std::system(command.c_str());
    // system returns a wait status, from which the exit code has to be extracted.
    EXPECT_EQ(WEXITSTATUS(status), 1) << c.options;
    const std::string err = read_file(dir.root() + "/err.txt");
    // Only the first line is compared, since the usage follows it.
    EXPECT_EQ(err.substr(0, err.find('\n')), std::string("gen_graph: ") + c.reason) << c.options;
    EXPECT_NE(err.find("usage: gen_graph --out DIR"), std::string::npos);
  }
  const int no_out = std::system(("'" GEN_GRAPH_EXE "' --actors 5 2> '" + dir.root() + "/err.txt'").c_str());
  EXPECT_EQ(WEXITSTATUS(no_out), 1);
  // rfind from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(read_file(dir.root() + "/err.txt").rfind("gen_graph: --out DIR is required\n", 0), 0u);
  // Checked once after all the cases, which share this output folder: a single refused run that
  // created it would fail here.
  EXPECT_FALSE(std::filesystem::exists(dir.root() + "/g"));
}

}  // namespace
