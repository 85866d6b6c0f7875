// The store's tables of records by identifier (A and F): one sorted array of
// (identifier, record) pairs instead of a tree of nodes, half the bytes of
// a std::map per record, with the map's lookups and its walk in ascending
// identifier order. Records are appended in file order while a file is read,
// then sealed: sorted by identifier, the last of each identifier kept, as
// the last line of a file wins over earlier ones and a later file over an
// earlier one. Once sealed every lookup is a pure read (a binary search), so
// threads may share the table without locks. Between append and seal the
// table is not to be read.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

template <class Record>
class RecordTable {
 public:
  using value_type = std::pair<int32_t, Record>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  void append(int32_t id, Record record) { entries_.emplace_back(id, std::move(record)); }

  // Stable, so that of equal identifiers the last appended stays last, and
  // only it is kept. The room the appends left beyond the records (up to as
  // much again) is given back: the table stays while the rankings peak.
  void seal() {
    seal_in_order();
    entries_.shrink_to_fit();
  }

  const_iterator lower_bound(int32_t id) const {
    return std::lower_bound(entries_.begin(), entries_.end(), id,
                            [](const value_type& entry, int32_t wanted) { return entry.first < wanted; });
  }
  iterator lower_bound(int32_t id) { return entries_.begin() + (std::as_const(*this).lower_bound(id) - cbegin()); }

  const_iterator find(int32_t id) const {
    const const_iterator at = lower_bound(id);
    return at != entries_.end() && at->first == id ? at : entries_.end();
  }
  iterator find(int32_t id) { return entries_.begin() + (std::as_const(*this).find(id) - cbegin()); }

  bool contains(int32_t id) const { return find(id) != entries_.end(); }

  const Record& at(int32_t id) const {
    const const_iterator found = find(id);
    if (found == entries_.end()) throw std::out_of_range("no record with this identifier");
    return found->second;
  }
  Record& at(int32_t id) { return const_cast<Record&>(std::as_const(*this).at(id)); }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_ = {}; }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  const_iterator cbegin() const { return entries_.cbegin(); }

 private:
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
};
