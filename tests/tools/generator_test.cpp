// The graph generator: same options, same bytes; the options do what they say.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "graph/input/readers.h"
#include "test_support.h"

namespace {

std::string generate(const ScratchDir& dir, const std::string& folder, const std::string& options) {
  const std::string out = dir.root() + "/" + folder;
  const std::string command = "'" GEN_GRAPH_EXE "' --out '" + out + "' " + options + " > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return read_file(out + "/" + kActorsFile) + read_file(out + "/" + kFilmsFile) + read_file(out + "/" + kRelationsFile);
}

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
  EXPECT_EQ(generate(dir, "b", "--actors 2000 --seed 4"), a);
  EXPECT_NE(generate(dir, "c", "--actors 2000 --seed 5"), a);
}

TEST(Generator, MultiplesOfTwelveAndRepeatedLines) {
  ScratchDir dir;
  generate(dir, "m", "--actors 3000 --mult12 --repeats 0.1 --gaps 0.2 --seed 2");
  const std::vector<long> actors = first_column(read_file(dir.root() + "/m/" + kActorsFile));
  ASSERT_EQ(actors.size(), 3000u);
  for (long id : actors) EXPECT_EQ(id % 12, 0) << id;
  EXPECT_GT(actors.back(), 12 * 3000) << "gaps leave identifiers out";
  const std::string relations = read_file(dir.root() + "/m/" + kRelationsFile);
  std::istringstream lines(relations);
  std::set<std::string> distinct;
  size_t count = 0;
  for (std::string line; std::getline(lines, line); ++count) distinct.insert(line);
  EXPECT_GT(count, distinct.size() * 105 / 100) << "about a tenth of the lines repeated";
}

}  // namespace
