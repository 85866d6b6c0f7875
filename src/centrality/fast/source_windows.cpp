/*
 * Cuts all workers' source lists at the same positions, and turns each slice into slots to decide
 * and sorted keys to search. One array, carried from window to window, marks where each twin class
 * is searched, so no class is searched twice. Planning a window can add searches to the one
 * before, whose list is final only then.
 */
#include "centrality/fast/source_windows.h"

#include <algorithm>

#include "centrality/fast/film_set_twins.h"

namespace {

constexpr uint32_t kNotSearched = UINT32_MAX;

// searched_in[c] is the window of twin class c's search, or kNotSearched;
// searches ahead go into the window before, when there is one, and leave
// this one if they were met in it already.
SourceWindow window_of(const Shares& shares, size_t begin, size_t end, const std::vector<uint32_t>& twin_class,
                       const std::function<uint32_t(uint32_t)>& search_ahead, std::vector<uint32_t>& searched_in,
                       uint32_t index, SourceWindow* before) {
  SourceWindow window;
  bool moved_before = false;
  for (const std::vector<Source>& share : shares) {
    // A worker whose list has run out adds no slots, so its entry equals the next one.
    window.first_slot.push_back(static_cast<uint32_t>(window.sources.size()));
    for (size_t i = begin; i < std::min(end, share.size()); ++i) {
      window.sources.push_back(&share[i]);
      const uint32_t key = share[i].key;
      uint32_t& searched = searched_in[twin_class[key]];
      if (searched != kNotSearched) continue;
      searched = index;
      window.to_search.push_back(key);
      const uint32_t ahead = before != nullptr ? search_ahead(key) : kNoSearchAhead;
      if (ahead == kNoSearchAhead || twin_class[ahead] == twin_class[key]) continue;
      uint32_t& ahead_searched = searched_in[twin_class[ahead]];
      // While planning window 3, a mark of 3 can still move to 2, but a mark of 1 or 2 stays.
      if (ahead_searched != kNotSearched && ahead_searched != index) continue;
      moved_before |= ahead_searched == index;
      ahead_searched = index - 1;
      before->to_search.push_back(ahead);
    }
  }
  window.first_slot.push_back(static_cast<uint32_t>(window.sources.size()));
  // Moved classes are now marked index - 1, so their keys drop out here.
  if (moved_before)
    std::erase_if(window.to_search, [&](uint32_t key) { return searched_in[twin_class[key]] != index; });
  std::sort(window.to_search.begin(), window.to_search.end());
  if (before != nullptr) std::sort(before->to_search.begin(), before->to_search.end());
  return window;
}

}  // namespace

std::span<const uint32_t> batch_of(std::span<const uint32_t> searches, size_t b, size_t batch_size) {
  // The start must not lie past the end, or the subtraction wraps; 10 searches in batches of 4
  // leave 2 for batch 2.
  const size_t begin = b * batch_size;
  return searches.subspan(begin, std::min(batch_size, searches.size() - begin));
}

std::vector<SourceWindow> plan_windows(const Shares& shares, const std::vector<uint32_t>& twin_class,
                                       const std::function<uint32_t(uint32_t key)>& search_ahead) {
  std::vector<uint32_t> searched_in(twin_class_count(twin_class), kNotSearched);
  size_t longest = 0;
  for (const std::vector<Source>& share : shares) longest = std::max(longest, share.size());
  std::vector<SourceWindow> windows;
  for (size_t begin = 0; begin < longest;) {
    const size_t end = begin + window_width(windows.size());
    // This pointer holds only until the push_back below, which may reallocate.
    SourceWindow* before = windows.empty() ? nullptr : &windows.back();
    const uint32_t index = static_cast<uint32_t>(windows.size());
    SourceWindow window = window_of(shares, begin, end, twin_class, search_ahead, searched_in, index, before);
    windows.push_back(std::move(window));
    begin = end;
  }
  return windows;
}
