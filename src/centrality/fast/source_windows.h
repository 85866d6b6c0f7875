// Which sources the fast engine searches together. Window after window, it
// takes the next sources of every worker, and cuts them into batches by their
// position in the graph's breadth-first layout: sources that sit close
// together reach most actors at about the same level, so a batch of them
// reaches each actor in fewer passes (measured on 1M actors: 2.7 times less
// time per batch than sources taken at random). Twins share one search, in
// the window of the first of them. The workers still decide their own sources
// in their own order.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "centrality/frame/run_frame.h"

struct SourceWindow {
  // A window's sources are numbered by slot: each worker's, in its order, one after another.
  std::vector<const Source*> sources;
  std::vector<uint32_t> first_slot;  // per worker, and the count at the back
  // Where the searches start: a source of every twin class first met in this
  // window, by graph position.
  std::vector<uint32_t> to_search;
};

// A list of searches cut into batches.
inline size_t batch_count(size_t searches, size_t batch_size) { return (searches + batch_size - 1) / batch_size; }
std::span<const uint32_t> batch_of(std::span<const uint32_t> searches, size_t b, size_t batch_size);

// Calls each(i) for the items 0..count-1 of a list that several workers go
// through together, in chunks taken from next_chunk by whichever worker asks
// first: a worker whose chunks were quick (short casts) takes on more, so no
// core waits at the next meeting while one works through the long casts.
inline constexpr size_t kSharedChunk = 32;
template <class Each>
void take_chunks(std::atomic<size_t>& next_chunk, size_t count, Each each) {
  for (size_t c = next_chunk++; c * kSharedChunk < count; c = next_chunk++) {
    const size_t end = std::min(count, (c + 1) * kSharedChunk);
    for (size_t i = c * kSharedChunk; i < end; ++i) each(i);
  }
}

// Sources per worker of window w. The first is searched before the ranking
// is full, so without proofs, and the last score improves fastest early on,
// while proofs at a window's opening use the last score then: so the first
// windows are narrow. Each later one is twice as wide, up to a limit, which
// puts its sources closer together in the layout and leaves fewer windows to
// wait on: a window lasts as long as its slowest batch.
// 256: on M, 128 and 512 were within the host's noise, 0.96 and 1.02 times the wall time (10 pairs of runs, 15 cores).
inline constexpr size_t kFirstWindowWidth = 256;
// 16,384: on L, 8,192 took 0.96 times the CPU time and 0.98 the wall, within the host's noise (3 pairs, 15 cores).
inline constexpr size_t kWidestWindow = 16384;
constexpr size_t window_width(size_t w) {
  size_t width = kFirstWindowWidth;
  for (; w > 0 && width < kWidestWindow; --w) width *= 2;
  return width;
}

// The most searches a window has.
inline size_t widest_search(const std::vector<SourceWindow>& windows) {
  size_t widest = 0;
  for (const SourceWindow& window : windows) widest = std::max(widest, window.to_search.size());
  return widest;
}

inline constexpr uint32_t kNoSearchAhead = UINT32_MAX;

// Every worker's sources, window by window, each in exactly one window;
// twin_class numbers the twins of every source key. A source whose levels
// follow from another actor's, search_ahead(key) (kNoSearchAhead for none,
// the same for twins, and none for that actor), gets that actor's search one
// window earlier than its own, unless it had one.
std::vector<SourceWindow> plan_windows(const Shares& shares, const std::vector<uint32_t>& twin_class,
                                       const std::function<uint32_t(uint32_t key)>& search_ahead);
