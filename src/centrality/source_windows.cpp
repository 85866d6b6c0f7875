/*
 * Cuts the workers' shares into windows by position and sorts each window's slots by key for
 * batching. The windows point into the shares, which must stay alive and unmoved.
 */
#include "centrality/source_windows.h"

#include <algorithm>

namespace {

SourceWindow window_of(const Shares& shares, size_t begin, size_t end) {
  SourceWindow window;
  for (const std::vector<Source>& share : shares) {
    window.first_slot.push_back(static_cast<uint32_t>(window.sources.size()));
    for (size_t i = begin; i < std::min(end, share.size()); ++i) window.sources.push_back(&share[i]);
  }
  // The closing bound: shares of 3 and 1 sources that fit the window give 0, 3, 4, and an
  // exhausted share gives two equal bounds.
  window.first_slot.push_back(static_cast<uint32_t>(window.sources.size()));
  window.by_position.resize(window.sources.size());
  for (uint32_t slot = 0; slot < window.by_position.size(); ++slot) window.by_position[slot] = slot;
  std::sort(window.by_position.begin(), window.by_position.end(),
            [&](uint32_t a, uint32_t b) { return window.sources[a]->key < window.sources[b]->key; });
  return window;
}

}  // namespace

std::span<const uint32_t> SourceWindow::batch(size_t b, size_t batch_size) const {
  const size_t begin = b * batch_size;
  // The last batch may be short: 600 slots in batches of 256 give 256, 256 and 88.
  return std::span(by_position).subspan(begin, std::min(batch_size, by_position.size() - begin));
}

std::vector<SourceWindow> plan_windows(const Shares& shares) {
  size_t longest = 0;
  for (const std::vector<Source>& share : shares) longest = std::max(longest, share.size());
  std::vector<SourceWindow> windows;
  for (size_t begin = 0; begin < longest;) {
    const size_t end = begin + (begin == 0 ? kFirstWindowWidth : kWindowWidth);
    windows.push_back(window_of(shares, begin, end));
    begin = end;
  }
  return windows;
}
