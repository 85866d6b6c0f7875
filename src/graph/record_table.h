// The store's tables of records by identifier (A and F): one sorted array of
// (identifier, record) pairs instead of a tree of nodes, with the map's
// lookups and its walk in ascending identifier order. A record is a text and
// a list of identifiers, both views: the texts are kept in an arena, and the
// lists back to back in one array, both owned by the table, so a record takes
// 40 bytes beside its text and its list. Records are appended in file order
// while a file is read, then sealed: sorted by identifier, the last of each
// identifier kept, as the last line of a file wins over earlier ones and a
// later file over an earlier one. Once sealed every lookup is a pure read (a
// binary search), so threads may share the table without locks. Between
// append and seal the table is not to be read.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "graph/text_arena.h"

template <class Record>
class RecordTable {
 public:
  using value_type = std::pair<int32_t, Record>;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  // A new record, with an empty list, replacing any of the same identifier at the seal.
  void append(int32_t id, std::string_view text) { entries_.emplace_back(id, Record{texts_.keep(text), {}}); }

  // Stable, so that of equal identifiers the last appended stays last, and
  // only it is kept. The room the appends left beyond the records (up to as
  // much again) is given back: the table stays while the rankings peak.
  void seal() {
    seal_in_order();
    entries_.shrink_to_fit();
  }

  // Appends to the list of the record at position i (in identifier order)
  // added[begin[i]] up to added[begin[i + 1]]. The lists are made anew in one
  // array, in identifier order, which drops those of replaced records.
  void extend_lists(const std::vector<size_t>& begin, const std::vector<int32_t>& added) {
    size_t total = added.size();
    for (const auto& [id, record] : entries_) total += list_of(record).size();
    std::vector<int32_t> lists;
    lists.reserve(total);  // exact: the views below stay valid
    for (size_t i = 0; i < entries_.size(); ++i) {
      std::span<const int32_t>& list = list_of(entries_[i].second);
      const size_t first = lists.size();
      lists.insert(lists.end(), list.begin(), list.end());
      lists.insert(lists.end(), added.begin() + begin[i], added.begin() + begin[i + 1]);
      list = {lists.data() + first, lists.size() - first};
    }
    lists_ = std::move(lists);  // the buffer moves with it
  }

  const_iterator lower_bound(int32_t id) const {
    return std::lower_bound(entries_.begin(), entries_.end(), id,
                            [](const value_type& entry, int32_t wanted) { return entry.first < wanted; });
  }

  const_iterator find(int32_t id) const {
    const const_iterator at = lower_bound(id);
    return at != entries_.end() && at->first == id ? at : entries_.end();
  }

  bool contains(int32_t id) const { return find(id) != entries_.end(); }

  const Record& at(int32_t id) const {
    const const_iterator found = find(id);
    if (found == entries_.end()) throw std::out_of_range("no record with this identifier");
    return found->second;
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    entries_ = {};
    texts_.clear();
    lists_ = {};
  }

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  static std::span<const int32_t>& list_of(Record& record) {
    auto& [text, list] = record;
    return list;
  }
  static const std::span<const int32_t>& list_of(const Record& record) {
    const auto& [text, list] = record;
    return list;
  }

  void seal_in_order() {
    const auto by_id = [](const value_type& a, const value_type& b) { return a.first < b.first; };
    if (!std::is_sorted(entries_.begin(), entries_.end(), by_id)) {
      std::stable_sort(entries_.begin(), entries_.end(), by_id);
    }
    const auto same_id = [](const value_type& a, const value_type& b) { return a.first == b.first; };
    if (std::adjacent_find(entries_.begin(), entries_.end(), same_id) == entries_.end()) return;
    auto kept = entries_.begin();
    for (auto next = entries_.begin(); next != entries_.end(); ++next) {
      if (std::next(next) != entries_.end() && std::next(next)->first == next->first) continue;
      if (kept != next) *kept = std::move(*next);
      ++kept;
    }
    entries_.erase(kept, entries_.end());
  }

  std::vector<value_type> entries_;
  TextArena texts_;
  std::vector<int32_t> lists_;
};
