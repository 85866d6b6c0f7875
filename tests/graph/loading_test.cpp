// How the readers turn lines into store records and messages.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "graph/input/readers.h"
#include "graph/store.h"
#include "test_support.h"

namespace {

// A span has no equality operator, so the list is copied into a vector that EXPECT_EQ can compare
// by value and print element by element on a mismatch.
std::vector<int32_t> listed(std::span<const int32_t> list) { return {list.begin(), list.end()}; }

// One line of the actors file and what must come of it. The name is compared only when id holds a
// value.
struct ActorLineCase {
  const char* line;
  std::optional<int32_t> id;  // nullopt: the line is unreadable
  const char* name;
};

// Going through std::string makes gtest print the line quoted, with tabs and carriage returns
// escaped, so that cases differing only in those characters can be told apart in a failure.
void PrintTo(const ActorLineCase& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.line)); }

class ActorLine : public testing::TestWithParam<ActorLineCase> {};

TEST_P(ActorLine, StoresOrReports) {
  const ActorLineCase& c = GetParam();
  const std::string printed = load_texts({std::string(c.line) + "\n", "", ""});
  if (!c.id) {
    EXPECT_EQ(printed, "Could not read the line 1 of Actors file\n");
    EXPECT_TRUE(A.empty());
    return;
  }
  EXPECT_EQ(printed, "");
  ASSERT_EQ(A.size(), 1u);
  EXPECT_EQ(A.begin()->first, *c.id);
  EXPECT_EQ(A.begin()->second.name, c.name);
  // The maximum starts at -1 and a negative identifier does not lower it: 12 gives 12, while -5
  // leaves -1.
  EXPECT_EQ(MAX_ACTOR_ID, std::max(-1, *c.id));
}

// Only the first TAB splits the line, so later ones stay in the name, as does a carriage return.
// Without a TAB the whole line serves as both fields: "12" is actor 12 named "12". White space
// before the number and letters after it are passed over, so "  12ab" reads as 12. Both ends of
// the int32_t range are accepted, and one step beyond either makes the line unreadable.
INSTANTIATE_TEST_SUITE_P(
    Rules, ActorLine,
    testing::Values(ActorLineCase{"12\tAlpha", 12, "Alpha"}, ActorLineCase{"12\t", 12, ""},
                    ActorLineCase{"12", 12, "12"}, ActorLineCase{"\tAlpha", std::nullopt, ""},
                    ActorLineCase{"Alpha\t12", std::nullopt, ""}, ActorLineCase{"  12ab\tX", 12, "X"},
                    ActorLineCase{"99999999999\tX", std::nullopt, ""},
                    ActorLineCase{"12\tAlpha\tBeta", 12, "Alpha\tBeta"}, ActorLineCase{"\r", std::nullopt, ""},
                    ActorLineCase{"12\tAlpha\r", 12, "Alpha\r"}, ActorLineCase{"12\r", 12, "12\r"},
                    ActorLineCase{"+7\tPlus", 7, "Plus"}, ActorLineCase{"-5\tMinus", -5, "Minus"},
                    ActorLineCase{"-\tX", std::nullopt, ""}, ActorLineCase{"2147483647\tTop", 2147483647, "Top"},
                    ActorLineCase{"2147483648\tX", std::nullopt, ""},
                    ActorLineCase{"-2147483648\tBottom", INT32_MIN, "Bottom"},
                    ActorLineCase{"-2147483649\tX", std::nullopt, ""}, ActorLineCase{"\v\f 3\tSpaces", 3, "Spaces"}));

TEST(Loading, CountsEveryLineAndRestartsPerFile) {
  const std::string printed = load_texts({"1\tA\n2\tB\n\nbad\n", "x\n7\tF\n\n\tT", ""});
  EXPECT_EQ(printed,
            "Could not read the line 4 of Actors file\n"
            "Could not read the line 1 of Film file\n"
            "Could not read the line 4 of Film file\n");
  EXPECT_EQ(A.size(), 2u);
  EXPECT_EQ(F.size(), 1u);
}

TEST(Loading, LastActorLineWinsAndMaxIdOnlyRises) {
  // Three records remain from four lines, since the second line for 5 replaces the first. The
  // later 3 and -9 must not pull the maximum below 5.
  load_texts({"5\tFirst\n3\tOther\n5\tSecond\n-9\tNeg\n", "", ""});
  EXPECT_EQ(A.at(5).name, "Second");
  EXPECT_EQ(A.size(), 3u);
  EXPECT_EQ(MAX_ACTOR_ID, 5);
}

TEST(Loading, OnlyNegativeActorsLeaveMaxIdAtMinusOne) {
  load_texts({"-3\tA\n-1\tB\n", "", ""});
  EXPECT_EQ(MAX_ACTOR_ID, -1);
}

TEST(Loading, RelationsLinkInFileOrderWithRepeats) {
  const std::string printed = load_texts(
      {"1\tA\n2\tB\n5\tE\n7\tG\n", "5\tF5\n9\tF9\n", "9\t2\n5\t1\n9\t2\n5\n5\t\t7\n8\t1\n9\t4\n9\tx\nz\t1\n9\t1\n"});
  EXPECT_EQ(printed,
            "Could not read the line 8 of Releations file\n"
            "Could not read the line 9 of Releations file\n");
  EXPECT_EQ(listed(A.at(2).films), (std::vector<int32_t>{9, 9}));
  EXPECT_EQ(listed(A.at(1).films), (std::vector<int32_t>{5, 9}));
  EXPECT_EQ(listed(A.at(5).films), (std::vector<int32_t>{5}));  // "5" alone: film 5, actor 5
  EXPECT_EQ(listed(A.at(7).films), (std::vector<int32_t>{5}));  // TAB before the number is white space
  EXPECT_EQ(listed(F.at(9).actors), (std::vector<int32_t>{2, 2, 1}));
  EXPECT_EQ(listed(F.at(5).actors), (std::vector<int32_t>{1, 5, 7}));
}

TEST(Loading, MissingFilesGiveAnEmptyStore) {
  ScratchDir dir;
  // The store is global, so whatever an earlier test loaded must go before the checks for
  // emptiness mean anything.
  ClearStore();
  InDir in_run(dir.run_dir());
  const std::string printed = capture_stdout([] {
    DataRead();
    BuildGraph();
  });
  EXPECT_EQ(printed, "");
  EXPECT_TRUE(A.empty());
  EXPECT_TRUE(F.empty());
  EXPECT_EQ(MAX_ACTOR_ID, -1);
}

TEST(Loading, LongLinesAndMissingFinalLineFeed) {
  const std::string long_name(3 << 20, 'n');  // longer than one read block
  // The name of 3,145,728 characters must come back whole, and the last record is ended by the end
  // of the file instead of a line feed.
  load_texts({"1\t" + long_name + "\n2\tLast", "", ""});
  EXPECT_EQ(A.at(1).name, long_name);
  EXPECT_EQ(A.at(2).name, "Last");
}

// Against a plain reading of the relation lines: each list in file order,
// with identifiers dense (looked up in a table) and sparse (hashed), and with
// lines naming an actor or a film that is not stored.
TEST(Loading, ListsFollowTheRelationLinesForAnyIdentifierLayout) {
  for (const int id_step : {1, 100003}) {
    SCOPED_TRACE(id_step);
    GraphText text = random_graph(5, 300, 80, 3000, id_step);
    // The last line names an actor one past 299 steps: 300 when the step is 1, 29900898 when it is
    // 100003.
    text.relations += "999\t0\n3\t-5\n1\t" + std::to_string(299 * id_step + 1) + "\n";
    load_texts(text);
    std::map<int32_t, std::vector<int32_t>> films_of, actors_of;
    std::istringstream lines(text.relations);
    for (int32_t film, actor; lines >> film >> actor;) {
      // A relation counts only when both its ends are stored; otherwise neither list gets an
      // entry.
      if (!A.contains(actor) || !F.contains(film)) continue;
      films_of[actor].push_back(film);
      actors_of[film].push_back(actor);
    }
    // Indexing the expected map creates an empty list for an actor without relations, so that
    // actor's stored list must be empty too.
    for (const auto& [id, actor] : A) EXPECT_EQ(listed(actor.films), films_of[id]) << "actor " << id;
    for (const auto& [id, film] : F) EXPECT_EQ(listed(film.actors), actors_of[id]) << "film " << id;
  }
}

TEST(Loading, EveryLinkIsKnownBothWays) {
  load_texts(random_graph(3, 300, 80, 2000, 1));
  // Links are counted rather than collected in a set: a pair repeated in an actor's list must be
  // repeated as often in the film's. Both maps use the key (actor, film), whichever side the link
  // is read from.
  std::map<std::pair<int32_t, int32_t>, int> from_actors, from_films;
  for (const auto& [id, actor] : A)
    for (int32_t f : actor.films) ++from_actors[{id, f}];
  for (const auto& [id, film] : F)
    for (int32_t a : film.actors) ++from_films[{a, id}];
  EXPECT_EQ(from_actors, from_films);
  for (const auto& [link, count] : from_actors) EXPECT_TRUE(F.contains(link.second));
}

TEST(Store, NameLookupsTakeTheSmallestIdentifier) {
  // Identifier 9 comes first in the file, yet 4 must be found, so file order does not decide. "Tw"
  // is only the beginning of a stored name and must not match.
  load_texts({"9\tTwin\n4\tTwin\n6\tSolo\n", "3\tT\n1\t\n2\t\n", ""});
  EXPECT_EQ(FindActor("Twin"), 4);
  EXPECT_EQ(FindActor("Solo"), 6);
  EXPECT_EQ(FindActor("Tw"), -1);
  EXPECT_EQ(FindFilm(""), 1);
  EXPECT_EQ(FindFilm("T"), 3);
  ClearStore();
  EXPECT_EQ(FindActor("Twin"), -1);
}

// The flat table against the map of owned records it stands for:
// identifiers appended in random order with repeats, over several seals
// (files read one after another), the later record of an identifier winning
// whole, its list emptied; lists extended after some seals (relations read
// again); then every lookup, the walk in ascending order, the texts and the
// lists, for identifiers stored and not.
TEST(Store, RecordTableLooksUpAndWalksAsTheMap) {
  std::mt19937 rng(3);
  RecordTable<Film> table;
  std::map<int32_t, std::pair<std::string, std::vector<int32_t>>> map;
  for (int file = 0; file < 4; ++file) {
    for (int line = 0; line < 300; ++line) {
      // Identifiers fall in -100 to 299. With 300 lines per file over 400 values, repeats arise
      // both inside a file and between files.
      const int32_t id = static_cast<int32_t>(rng() % 400) - 100;
      // Texts long and short, some more than a quarter of an arena block.
      const std::string title =
          std::to_string(file) + "/" + std::to_string(line) + std::string(line % 50 == 0 ? 300000 : rng() % 40, 't');
      // The file and line numbers make every title unique, so a record left over from an earlier
      // line would show in the comparison.
      table.append(id, title);
      map.insert_or_assign(id, std::pair{title, std::vector<int32_t>{}});
    }
    table.seal();
    // The third file gets no new lists, so the checks after its seal show that records it did not
    // replace keep the lists they had.
    if (file != 2) {
      // Offsets into added, one more than there are records: the record at position i, in
      // ascending identifier order, gains the entries from begin[i] up to begin[i + 1]. Gains of
      // 2, 0 and 3 give 0, 2, 2, 5.
      std::vector<size_t> begin{0};
      std::vector<int32_t> added;
      for (auto& [id, record] : map) {
        for (uint32_t n = rng() % 4; n > 0; --n) added.push_back(static_cast<int32_t>(rng()));
        // The last offset is still this record's start here; its end is pushed only afterwards, so
        // the order of these two steps matters.
        record.second.insert(record.second.end(), added.begin() + begin.back(), added.end());
        begin.push_back(added.size());
      }
      table.extend_lists(begin, added);
    }
    // Equal sizes are required first, because the walk below advances the table's iterator once
    // per map entry without testing for its end.
    ASSERT_EQ(table.size(), map.size());
    auto walked = table.begin();
    for (const auto& [id, record] : map) {
      ASSERT_EQ(walked->first, id);
      ASSERT_EQ(walked->second.title, record.first);
      ASSERT_EQ(listed(walked->second.actors), record.second) << id;
      ++walked;
    }
    // The range goes 20 past the possible identifiers on each side, so lower_bound is also asked
    // below the first record and beyond the last, where it must give the end.
    for (int32_t id = -120; id < 320; ++id) {
      ASSERT_EQ(table.contains(id), map.contains(id)) << id;
      const auto at = table.lower_bound(id);
      const auto expected = map.lower_bound(id);
      ASSERT_EQ(at == table.end(), expected == map.end()) << id;
      if (expected != map.end()) {
        ASSERT_EQ(at->first, expected->first) << id;
      }
      if (map.contains(id)) {
        EXPECT_EQ(table.at(id).title, map.at(id).first);
      }
    }
  }
  // No generated identifier exceeds 299, so 1000 is certainly absent.
  EXPECT_THROW(table.at(1000), std::out_of_range);
  table.clear();
  EXPECT_TRUE(table.empty());
}

}  // namespace
