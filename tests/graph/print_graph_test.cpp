// The graph sample: its exact text.
#include "console/print_graph.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

// The argument 3 ends the list after three actors in identifier order: the actors load as 5, 3, 9,
// 11, and 3, 5, 9 are printed. Actor 9 has no film, so its line carries no colon and no blank line
// follows it.
TEST(PrintGraph, ActorsWithFilmsCoActorsAndAnEmptyLine) {
  load_texts({"5\tActor Five\n3\tActor Three\n9\tActor Nine\n11\tActor Eleven\n", "7\tFilm Seven\n", "7\t3\n7\t5\n"});
  EXPECT_EQ(capture_stdout([] { PrintGraph(3); }),
            "3 (Actor Three):\n"
            "\t- 7 (Film Seven)\n"
            "\t\t* 5 (Actor Five)\n"
            "\n"
            "5 (Actor Five):\n"
            "\t- 7 (Film Seven)\n"
            "\t\t* 3 (Actor Three)\n"
            "\n"
            "9 (Actor Nine)\n");
}

// Relations 7-1 and 7-2 are each loaded twice, so film 7 appears twice under each actor, and each
// appearance lists the co-actor twice. The limit 3 exceeds the two stored actors.
TEST(PrintGraph, RepeatsSoloFilmsAndShortStores) {
  load_texts({"1\tA\n2\tB\n", "7\tShared\n8\tSolo\n", "7\t1\n8\t1\n7\t2\n7\t1\n7\t2\n"});
  EXPECT_EQ(capture_stdout([] { PrintGraph(3); }),
            "1 (A):\n"
            "\t- 7 (Shared)\n"
            "\t\t* 2 (B)\n"
            "\t\t* 2 (B)\n"
            "\t- 8 (Solo)\n"
            "\t- 7 (Shared)\n"
            "\t\t* 2 (B)\n"
            "\t\t* 2 (B)\n"
            "\n"
            "2 (B):\n"
            "\t- 7 (Shared)\n"
            "\t\t* 1 (A)\n"
            "\t\t* 1 (A)\n"
            "\t- 7 (Shared)\n"
            "\t\t* 1 (A)\n"
            "\t\t* 1 (A)\n"
            "\n");
}

TEST(PrintGraph, EmptyStorePrintsNothing) {
  load_texts({"", "", ""});
  EXPECT_EQ(capture_stdout([] { PrintGraph(3); }), "");
}

}  // namespace
