// The best-k list of one ranking run, and the same list shared by the
// workers of the run, guarded by the run mutex.
#pragma once

#include <atomic>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// (actor identifier, score), best first.
using Ranking = std::vector<std::pair<int32_t, double>>;

enum class Order { kAscending, kDescending };

// True when score a ranks strictly before score b.
inline bool beats(Order order, double a, double b) { return order == Order::kAscending ? a < b : a > b; }

// Inserts before the first entry the new score beats strictly, so equal scores
// keep their order of arrival, then trims the list back to k entries. Linear
// in k: the plain twin of RankedList, which the tests compare it against.
void insert_ranked(Ranking& ranking, uint64_t k, Order order, int32_t id, double score);

// The same list in logarithmic time an insertion, for rankings of any length.
// A multiset inserts at the upper end of the entries equal to the new one,
// which is before the first entry the new score beats strictly: the order of
// insert_ranked. Once k entries are held, the trimmed entry's node takes the
// new one, so a full list allocates nothing.
class RankedList {
 public:
  // An entry's node, with the allocator's own header: for the memory plan.
  static constexpr uint64_t kEntryBytes = 64;

  RankedList(uint64_t k, Order order) : k_(k), entries_(ByScore{order}) {}

  void insert(int32_t id, double score) {
    if (entries_.size() < k_) {
      entries_.insert({id, score});
      return;
    }
    const auto last = std::prev(entries_.end());
    if (!entries_.key_comp()({id, score}, *last)) return;  // it would go after the last, and be trimmed
    auto node = entries_.extract(last);
    node.value() = {id, score};
    entries_.insert(std::move(node));
  }

  bool full() const { return entries_.size() == k_; }
  double last_score() const { return std::prev(entries_.end())->second; }
  Ranking best_first() const { return Ranking(entries_.begin(), entries_.end()); }

 private:
  struct ByScore {
    Order order;
    bool operator()(const std::pair<int32_t, double>& a, const std::pair<int32_t, double>& b) const {
      return beats(order, a.second, b.second);
    }
  };
  uint64_t k_;
  std::multiset<std::pair<int32_t, double>, ByScore> entries_;
};

// The score a run decides every source against, whatever it has ranked.
struct FixedLast {
  double score;
};

class SharedRanking {
 public:
  SharedRanking(uint64_t k, Order order) : ranking_(k, order) {}

  // A ranking that keeps every score it is given, and whose bound to beat is
  // fixed from the start: a run with it decides each source against that
  // score instead of the k-th best.
  SharedRanking(FixedLast fixed, Order order) : ranking_(UINT64_MAX, order) {
    last_.store(fixed.score, std::memory_order_relaxed);
    full_.store(true, std::memory_order_relaxed);
  }

  // The last score once k entries are held, else nothing. The ranking changes
  // only in insert(), which republishes this snapshot under the mutex, so reading
  // it is the same as locking and reading the ranking at that instant.
  std::optional<double> last_if_full() const {
    if (!full_.load(std::memory_order_acquire)) return std::nullopt;
    return last_.load(std::memory_order_relaxed);
  }

  // The same, read under the mutex.
  std::optional<double> locked_last_if_full() {
    std::lock_guard lock(mutex_);
    return last_if_full();
  }

  // Inserts and trims, then runs under_lock before releasing the mutex.
  template <class UnderLock>
  void insert(int32_t id, double score, UnderLock under_lock) {
    std::lock_guard lock(mutex_);
    ranking_.insert(id, score);
    if (ranking_.full()) {
      last_.store(ranking_.last_score(), std::memory_order_relaxed);
      full_.store(true, std::memory_order_release);
    }
    under_lock();
  }

  // Only after every worker has been joined.
  Ranking take() const { return ranking_.best_first(); }

 private:
  std::mutex mutex_;
  RankedList ranking_;
  std::atomic<bool> full_{false};
  std::atomic<double> last_{0.0};
};
