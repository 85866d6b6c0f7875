/*
 * Walks A from its start and follows each actor's films into F and their casts back into A, so
 * every identifier listed there must have a record. Output gathers in stdout's buffer and is
 * flushed after each actor.
 */
#include "console/print_graph.h"

#include <cstdio>
#include <string_view>

#include "graph/store.h"

namespace {

void put(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void put_labelled(const char* prefix, int32_t id, std::string_view text, const char* suffix) {
  std::printf("%s%d (", prefix, id);
  // A string_view need not end in a null, so the text goes by length rather than through %s.
  put(text);
  std::fputs(suffix, stdout);
}

void print_actor(int32_t id, const Actor& actor) {
  put_labelled("", id, actor.name, ")");
  if (!actor.films.empty()) std::fputs(":\n", stdout);
  for (int32_t film_id : actor.films) {
    const Film& film = F.find(film_id)->second;
    put_labelled("\t- ", film_id, film.title, ")\n");
    for (int32_t co_actor : film.actors) {
      // Skips the actor itself; a co-actor in two shared films appears under both.
      if (co_actor != id) put_labelled("\t\t* ", co_actor, A.find(co_actor)->second.name, ")\n");
    }
  }
  std::fputs("\n", stdout);
  std::fflush(stdout);
}

}  // namespace

void PrintGraph(uint64_t n) {
  uint64_t printed = 0;
  for (auto it = A.begin(); it != A.end() && printed < n; ++it, ++printed) print_actor(it->first, it->second);
}
