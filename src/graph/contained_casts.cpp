#include "graph/contained_casts.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <span>
#include <system_error>
#include <thread>

#include "platform/process_cores.h"

namespace {

// Runs body(first, last) over chunks of 0 .. count - 1, on every core there
// is a chunk for. What a helper thread throws (memory running out) stops the
// others and is thrown again here, on the caller, which can report it.
template <class Body>
void in_parallel_chunks(uint32_t count, Body body) {
  // 1024: on L, chunks of 256 and 4096 films left the compact graph's time within noise (4 pairs of runs, 15 cores).
  constexpr uint64_t kChunk = 1024;
  const uint64_t threads = std::min<uint64_t>(process_cores(), (count + kChunk - 1) / kChunk);
  std::atomic<uint64_t> next{0};
  std::mutex failure_mutex;
  std::exception_ptr failure;
  const auto work = [&] {
    try {
      for (uint64_t first = next.fetch_add(kChunk); first < count; first = next.fetch_add(kChunk)) {
        body(static_cast<uint32_t>(first), static_cast<uint32_t>(std::min<uint64_t>(count, first + kChunk)));
      }
    } catch (...) {
      next = count;
      const std::lock_guard lock(failure_mutex);
      if (!failure) failure = std::current_exception();
    }
  };
  {
    // Helpers only share the work out: the calling thread alone can do it
    // all, so a helper that cannot be started (too little address space for
    // its stack) is done without.
    std::vector<std::jthread> helpers;
    helpers.reserve(threads);
    try {
      for (uint64_t i = 1; i < threads; ++i) helpers.emplace_back(work);
    } catch (const std::system_error&) {
    }
    work();
  }
  if (failure) std::rethrow_exception(failure);
}

// Every film's cast, sorted, without repeats, in one flat array.
class SortedCasts {
 public:
  explicit SortedCasts(const CollabGraph& g) : begin_(g.num_films() + 1, 0), size_(g.num_films()) {
    for (uint32_t film = 0; film < g.num_films(); ++film) begin_[film + 1] = begin_[film] + g.actors_of(film).size();
    actors_.resize(begin_.back());
    in_parallel_chunks(g.num_films(), [&](uint32_t first, uint32_t last) {
      for (uint32_t film = first; film < last; ++film) {
        const auto cast = g.actors_of(film);
        const auto begin = actors_.begin() + static_cast<std::ptrdiff_t>(begin_[film]);
        const auto end = std::copy(cast.begin(), cast.end(), begin);
        std::sort(begin, end);
        size_[film] = static_cast<uint32_t>(std::unique(begin, end) - begin);
      }
    });
  }

  std::span<const uint32_t> of(uint32_t film) const { return {actors_.data() + begin_[film], size_[film]}; }

 private:
  std::vector<uint64_t> begin_;
  std::vector<uint32_t> size_;
  std::vector<uint32_t> actors_;
};

// Whether the sorted cast `outer` has every actor of the sorted cast `inner`.
bool holds(std::span<const uint32_t> outer, std::span<const uint32_t> inner) {
  return outer.size() >= inner.size() && std::all_of(inner.begin(), inner.end(), [&](uint32_t actor) {
           return std::binary_search(outer.begin(), outer.end(), actor);
         });
}

// Films whose actors all play in more films than this are kept unchecked, and
// so is a film that comes later than this in some actor's list: keeping a film
// is always exact, and the regular casts of long series (an episode's every
// actor in thousands of episodes) would otherwise make the check quadratic.
// 64: L leaves out 20,588 films (32: 19,128, 128: 21,375, no limit: 21,889); XXL's compact graph 11 s, not 358 s.
constexpr size_t kFilmsChecked = 64;

class Checker {
 public:
  Checker(const CollabGraph& g, const SortedCasts& casts) : g_(g), casts_(casts) {}

  // Most films have no holder before them in the list of their rarest actor,
  // which is the shortest list to read: only the others are checked further.
  bool adds_no_path(uint32_t film) {
    const auto cast = casts_.of(film);
    if (cast.empty()) return true;
    const uint32_t rarest = *std::min_element(cast.begin(), cast.end(), [&](uint32_t a, uint32_t b) {
      return g_.films_of(a).size() < g_.films_of(b).size();
    });
    const auto films = g_.films_of(rarest);
    if (films.size() > kFilmsChecked) return false;
    const auto holds_cast = [&](uint32_t other) { return other != film && holds(casts_.of(other), cast); };
    if (std::none_of(films.begin(), std::find(films.begin(), films.end(), film), holds_cast)) return false;
    holders_.clear();
    std::copy_if(films.begin(), films.end(), std::back_inserter(holders_), holds_cast);
    std::sort(holders_.begin(), holders_.end());
    return std::all_of(cast.begin(), cast.end(),
                       [&](uint32_t actor) { return actor == rarest || holder_first(actor, film); });
  }

 private:
  // Whether the actor's list comes to a holder of the film's cast before the film.
  bool holder_first(uint32_t actor, uint32_t film) const {
    const auto films = g_.films_of(actor);
    for (uint32_t f : films.first(std::min(films.size(), kFilmsChecked))) {
      if (f == film) return false;
      if (std::binary_search(holders_.begin(), holders_.end(), f)) return true;
    }
    return false;
  }

  const CollabGraph& g_;
  const SortedCasts& casts_;
  std::vector<uint32_t> holders_;  // the films holding the cast of the film at hand, sorted
};

}  // namespace

std::vector<uint8_t> films_adding_no_path(const CollabGraph& g) {
  const SortedCasts casts(g);
  std::vector<uint8_t> no_path(g.num_films());
  in_parallel_chunks(g.num_films(), [&](uint32_t first, uint32_t last) {
    Checker checker(g, casts);
    for (uint32_t film = first; film < last; ++film) no_path[film] = checker.adds_no_path(film);
  });
  return no_path;
}

bool left_out_films_held_earlier(const CollabGraph& g, const std::vector<uint8_t>& left_out) {
  const SortedCasts casts(g);
  for (uint32_t film = 0; film < g.num_films(); ++film) {
    if (!left_out[film]) continue;
    for (uint32_t actor : casts.of(film)) {
      const auto films = g.films_of(actor);
      const auto before = films.begin() + (std::find(films.begin(), films.end(), film) - films.begin());
      if (std::none_of(films.begin(), before, [&](uint32_t other) { return holds(casts.of(other), casts.of(film)); }))
        return false;
    }
  }
  return true;
}
