// The two directions of one half level of the multi-source search (see
// multi_source_bfs.h), for its level loops only.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "centrality/bit_set.h"
#include "centrality/fast/search/lanes.h"

namespace half_level {

// One half of a level, from one side of the bipartite graph to the other, in
// either direction; `mark` settles a vertex of the far side with lanes that
// newly reach it, and may be called for it again with others. Inlined into
// each clone of the loops that use them, and lane words go by reference, so no
// call crosses between clones.
//
// The near side's words are the lanes that have ever reached each vertex, not
// only those of the last level: a lane that reached a near vertex earlier
// reached all its far neighbours one half level later, so it is never fresh
// there. That spares a word per vertex for the frontier's lanes alone.

// Pull: every far vertex some live lane has not reached ORs the words of its
// neighbours in the near frontier. Most neighbours are not in the frontier:
// their bit, in a set small enough for the cache, spares reading their word. A
// far vertex every live lane has reached stays so (lanes only leave), so it
// goes into far_done, and the deep levels skip such vertices 64 at a time.
template <class Neighbours, class Mark>
[[gnu::always_inline]] inline void pull(uint32_t far_count, const std::vector<Lanes>& far_seen, BitSet& far_done,
                                        const std::vector<Lanes>& near_seen, const BitSet& near_in_frontier,
                                        const Lanes& live, Neighbours neighbours, Mark mark, uint64_t& scanned) {
  for (size_t block = 0; 64 * block < far_count; ++block) {
    const uint64_t last_bits = far_count - 64 * block >= 64 ? ~uint64_t{0} : (uint64_t{1} << (far_count & 63)) - 1;
    for (uint64_t open = ~far_done.word(block) & last_bits; open != 0; open &= open - 1) {
      const uint32_t v = static_cast<uint32_t>(64 * block + std::countr_zero(open));
      const Lanes unseen = live & ~far_seen[v];
      if (!unseen.any()) {
        far_done.insert(v);
        continue;
      }
      const auto adjacent = neighbours(v);
      scanned += adjacent.size();
      Lanes reached;
      for (uint32_t u : adjacent)
        if (near_in_frontier.contains(u)) reached |= near_seen[u];
      mark(v, reached & unseen);
    }
  }
}

// Push: every near frontier vertex, in order, settles each far neighbour with
// its live lanes the neighbour has not seen. The pushes read words all over
// the far side, whose addresses are known ahead: fetching those of a few
// vertices ahead overlaps the misses instead of waiting on each one.
template <class Neighbours, class Mark>
[[gnu::always_inline]] inline void push(const BitSet& near_in_frontier, const std::vector<Lanes>& near_seen,
                                        const std::vector<Lanes>& far_seen, const Lanes& live, Neighbours neighbours,
                                        Mark mark, uint64_t& scanned) {
  const auto push_from = [&](uint32_t v) LANES_INLINE_LAMBDA {
    const Lanes lanes = near_seen[v] & live;
    const auto adjacent = neighbours(v);
    scanned += adjacent.size();
    for (uint32_t u : adjacent) mark(u, lanes & ~far_seen[u]);
  };
  // 4: on L, 2 and 8 were within the host's noise, 0.96 times the CPU time each (3 pairs of runs, 15 cores).
  constexpr size_t kPushAhead = 4;
  std::array<uint32_t, kPushAhead> fetched;
  size_t count = 0;
  near_in_frontier.for_each([&](uint32_t v) LANES_INLINE_LAMBDA {
    __builtin_prefetch(&near_seen[v]);
    for (uint32_t u : neighbours(v)) __builtin_prefetch(&far_seen[u], 1);
    uint32_t& slot = fetched[count++ % kPushAhead];
    if (count > kPushAhead) push_from(slot);
    slot = v;
  });
  for (size_t i = count > kPushAhead ? count - kPushAhead : 0; i < count; ++i) push_from(fetched[i % kPushAhead]);
}

}  // namespace half_level
