// The best-k list of one ranking run, and the same list shared by the
// workers of the run, guarded by the run mutex.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// (actor identifier, score), best first.
using Ranking = std::vector<std::pair<int32_t, double>>;

enum class Order { kAscending, kDescending };

// True when score a ranks strictly before score b.
inline bool beats(Order order, double a, double b) { return order == Order::kAscending ? a < b : a > b; }

// Inserts before the first entry the new score beats strictly, so equal scores
// keep their order of arrival, then trims the list back to k entries.
void insert_ranked(Ranking& ranking, uint64_t k, Order order, int32_t id, double score);

class SharedRanking {
 public:
  SharedRanking(uint64_t k, Order order) : k_(k), order_(order) { ranking_.reserve(k + 1); }

  // The last score once k entries are held, else nothing. The ranking changes
  // only in insert(), which republishes this snapshot under the mutex, so reading
  // it is the same as locking and reading the ranking at that instant.
  std::optional<double> last_if_full() const {
    if (!full_.load(std::memory_order_acquire)) return std::nullopt;
    return last_.load(std::memory_order_relaxed);
  }

  // The same, read from the ranking under the mutex.
  std::optional<double> locked_last_if_full() {
    std::lock_guard lock(mutex_);
    if (ranking_.size() != k_) return std::nullopt;
    return ranking_.back().second;
  }

  // Inserts and trims, then runs under_lock before releasing the mutex.
  template <class UnderLock>
  void insert(int32_t id, double score, UnderLock under_lock) {
    std::lock_guard lock(mutex_);
    insert_ranked(ranking_, k_, order_, id, score);
    if (ranking_.size() == k_) {
      last_.store(ranking_.back().second, std::memory_order_relaxed);
      full_.store(true, std::memory_order_release);
    }
    under_lock();
  }

  // Only after every worker has been joined.
  Ranking take() { return std::move(ranking_); }

 private:
  const uint64_t k_;
  const Order order_;
  std::mutex mutex_;
  Ranking ranking_;
  std::atomic<bool> full_{false};
  std::atomic<double> last_{0.0};
};
