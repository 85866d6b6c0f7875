#include "centrality/fast/source_windows.h"

#include <algorithm>

#include "centrality/fast/film_set_twins.h"

namespace {

// searched[c] says whether twin class c has a search in an earlier window.
SourceWindow window_of(const Shares& shares, size_t begin, size_t end, const std::vector<uint32_t>& twin_class,
                       std::vector<bool>& searched) {
  SourceWindow window;
  for (const std::vector<Source>& share : shares) {
    window.first_slot.push_back(static_cast<uint32_t>(window.sources.size()));
    for (size_t i = begin; i < std::min(end, share.size()); ++i) {
      window.sources.push_back(&share[i]);
      if (searched[twin_class[share[i].key]]) continue;
      searched[twin_class[share[i].key]] = true;
      window.to_search.push_back(share[i].key);
    }
  }
  window.first_slot.push_back(static_cast<uint32_t>(window.sources.size()));
  std::sort(window.to_search.begin(), window.to_search.end());
  return window;
}

}  // namespace

std::span<const uint32_t> batch_of(std::span<const uint32_t> searches, size_t b, size_t batch_size) {
  const size_t begin = b * batch_size;
  return searches.subspan(begin, std::min(batch_size, searches.size() - begin));
}

std::vector<SourceWindow> plan_windows(const Shares& shares, const std::vector<uint32_t>& twin_class) {
  std::vector<bool> searched(twin_class_count(twin_class));
  size_t longest = 0;
  for (const std::vector<Source>& share : shares) longest = std::max(longest, share.size());
  std::vector<SourceWindow> windows;
  for (size_t begin = 0; begin < longest;) {
    const size_t end = begin + window_width(windows.size());
    windows.push_back(window_of(shares, begin, end, twin_class, searched));
    begin = end;
  }
  return windows;
}
