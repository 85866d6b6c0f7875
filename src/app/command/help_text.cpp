/*
 * Prints the usage line, the help and the version on standard output, flushing each before
 * returning so that it keeps its place among later output on other streams. The help opens with
 * the same usage line that stands alone elsewhere, and takes its upper limits from the constants
 * the parser enforces.
 */
#include "app/command/help_text.h"

#include <cstdio>
#include <string>

#include "app/command/command_line.h"
#include "build_version.h"

void print_usage(const char* invoked_as) {
  std::printf("Usage: %s OUTPUT_FILE_NAME\n", invoked_as);
  std::fflush(stdout);
}

// Within 80 columns.
void print_help(const char* invoked_as) {
  print_usage(invoked_as);
  // The first line is indented to sit under the text after "Usage: ". The arguments must follow
  // the order of the placeholders: the program's name three times, then the two limits. The
  // defaults 100, 12 and 6 are plain text here and have to be changed by hand along with the real
  // ones.
  std::printf(
      "       %s [OPTION ...] OUTPUT_FILE_NAME\n"
      "       %s --rank ACTOR [--rank ACTOR ...] [OPTION ...]\n"
      "       %s --path ACTOR ACTOR [--data DIR]\n"
      "Reads Attori.txt, FilmFiltrati.txt and Relazioni.txt from\n"
      "../data/data_actor_graph/ (from the working folder), ranks the actors by\n"
      "closeness and by harmonic centrality, prints the progress and both top\n"
      "100s, and writes them to OUTPUT_FILE_NAME_c.txt and OUTPUT_FILE_NAME_h.txt.\n"
      "  --data DIR    read the three files from DIR instead\n"
      "  --top K       rank the top K instead of the top 100 (K from 1 up)\n"
      "  --threads N   search with N workers instead of 12 (N from 1 to %d)\n"
      "  --digits D    write values with D significant digits instead of 6\n"
      "                (1 to %d; 17 reads back as the very same number)\n"
      "  --quiet       print the final table alone on standard output\n"
      "  --rank ACTOR  rank nobody and write no file: tell where ACTOR (an\n"
      "                identifier, or a name as in Attori.txt) stands in each\n"
      "                ranking, and how many actors are at each distance from\n"
      "                it; several --rank share one pass\n"
      "  --no-distances  leave the distance tables out of --rank's answers\n"
      "  --path A B    rank nobody and write no file: print a shortest chain of\n"
      "                films from actor A to actor B (as --rank takes them)\n"
      "  --help, -h    print this help;  --version  print the version\n"
      "An option's value may follow an '=' (--top=5); -- ends the options.\n"
      "The files, messages and exit statuses: man actors_graph, and README.md\n"
      "in share/doc/actors_graph/ where installed (or in the source tree).\n",
      invoked_as, invoked_as, invoked_as, kMostWorkers, kMostDigits);
  std::fflush(stdout);
}

void print_version() {
  // With kCommit "abc" the version is followed by " (commit abc)", and with an empty one by
  // nothing. The joined string is a temporary that lives until printf returns, so its c_str() must
  // stay inside this call.
  std::printf("actors_graph %s%s\n", kVersion,
              kCommit[0] != '\0' ? (std::string(" (commit ") + kCommit + ")").c_str() : "");
  std::fflush(stdout);
}
