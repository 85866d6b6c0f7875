// The best-k list of one ranking run, and the same list shared by the
// workers of the run, guarded by the run mutex. Equal scores rank by
// ascending identifier, and at the k-th place the lowest identifiers stay, as
// if the sources had arrived in ascending identifier order: the same input
// gives the same lists whatever the timing and the number of workers.
#pragma once

#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

// A ranked actor, with its name as the store holds it: whoever writes the
// ranking out needs no lookup of its own.
struct RankedEntry {
  int32_t id;
  double score;
  const std::string_view* name;  // the store's

  bool operator==(const RankedEntry&) const = default;
};

// Best first.
using Ranking = std::vector<RankedEntry>;

enum class Order { kAscending, kDescending };

// True when score a ranks strictly before score b.
inline bool beats(Order order, double a, double b) { return order == Order::kAscending ? a < b : a > b; }

// True when entry a ranks before entry b: a better score, or the same score
// and a lower identifier.
inline bool ranks_before(Order order, const RankedEntry& a, const RankedEntry& b) {
  return beats(order, a.score, b.score) || (a.score == b.score && a.id < b.id);
}

// The next double on the worse side of score: a bound prunes against it
// exactly when it is strictly worse than score. Denormals read as zero here
// (platform/float_mode.h), so the step from zero goes to the least normal.
inline double one_step_worse(Order order, double score) {
  const double worse =
      order == Order::kAscending ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
  const double next = std::nextafter(score, worse);
  return next != 0 && std::fabs(next) < DBL_MIN ? std::copysign(DBL_MIN, next) : next;
}

// Inserts before the first entry the new one ranks before, then trims the
// list back to k entries. Linear in k: the plain twin of RankedList, which
// the tests compare it against.
void insert_ranked(Ranking& ranking, uint64_t k, Order order, const RankedEntry& entry);

// The same list in logarithmic time an insertion, for rankings of any length.
// Once k entries are held, the trimmed entry's node takes the new one, so a
// full list allocates nothing.
class RankedList {
 public:
  // An entry's node (the tree's 32 bytes and the entry's 24), with the
  // allocator's own header: for the memory plan.
  static constexpr uint64_t kEntryBytes = 64;

  RankedList(uint64_t k, Order order) : k_(k), entries_(RanksBefore{order}) {}

  void insert(const RankedEntry& entry) {
    if (entries_.size() < k_) {
      entries_.insert(entry);
      return;
    }
    const auto last = std::prev(entries_.end());
    if (!entries_.key_comp()(entry, *last)) return;  // it would go after the last, and be trimmed
    auto node = entries_.extract(last);
    node.value() = entry;
    entries_.insert(std::move(node));
  }

  bool full() const { return entries_.size() == k_; }
  const RankedEntry& last() const { return *std::prev(entries_.end()); }
  Ranking best_first() const { return Ranking(entries_.begin(), entries_.end()); }

 private:
  struct RanksBefore {
    Order order;
    bool operator()(const RankedEntry& a, const RankedEntry& b) const { return ranks_before(order, a, b); }
  };
  uint64_t k_;
  std::multiset<RankedEntry, RanksBefore> entries_;
};

// The score a run decides every source against, whatever it has ranked; and
// a score that a source proven strictly better than needs no exact score of
// its own: it enters with one that is no better than its own and still better
// than that.
struct FixedLast {
  double score;
  std::optional<double> better = std::nullopt;
};

class SharedRanking {
 public:
  SharedRanking(uint64_t k, Order order) : ranking_(k, order), order_(order) {}

  // A ranking that keeps every score it is given, and whose bound to beat is
  // fixed from the start: a run with it decides each source against that
  // score instead of the k-th best, an equal bound pruning as it does against
  // a last entry of a lower identifier.
  SharedRanking(FixedLast fixed, Order order) : ranking_(UINT64_MAX, order), order_(order), better_(fixed.better) {
    last_id_.store(std::numeric_limits<int32_t>::min(), std::memory_order_relaxed);
    last_.store(fixed.score, std::memory_order_relaxed);
    full_.store(true, std::memory_order_relaxed);
  }

  // Once k entries are held, the score that the source `id` is decided
  // against: a search is pruned when its bound does not beat it. That is the
  // last score, or, for an identifier below the last entry's, which an equal
  // score would rank before, the next double on the worse side. Else nothing.
  std::optional<double> last_for(int32_t id) const {
    if (!full_.load(std::memory_order_acquire)) return std::nullopt;
    // The score is published after the identifier that goes with it, so a
    // read that races with an insertion pairs a score with the identifier of
    // its own entry or of a later one. A later entry has a score as good or
    // better, so the pair read is the true last one or worse than it: a
    // prune against it holds against the true one.
    const double score = last_.load(std::memory_order_acquire);
    return id < last_id_.load(std::memory_order_relaxed) ? one_step_worse(order_, score) : score;
  }

  // A source proven strictly better than this needs no exact score (see
  // FixedLast); nothing for a ranking, which needs them all.
  std::optional<double> proven_better_than() const { return better_; }

  // The score no source, whatever its identifier, ties against: a prune
  // against it holds for every source.
  std::optional<double> last_for_any() const { return last_for(std::numeric_limits<int32_t>::min()); }

  // The same as last_for, read under the mutex.
  std::optional<double> locked_last_for(int32_t id) {
    std::lock_guard lock(mutex_);
    return last_for(id);
  }

  // Inserts and trims, then runs under_lock before releasing the mutex.
  template <class UnderLock>
  void insert(const RankedEntry& entry, UnderLock under_lock) {
    std::lock_guard lock(mutex_);
    ranking_.insert(entry);
    if (ranking_.full()) {
      last_id_.store(ranking_.last().id, std::memory_order_relaxed);
      last_.store(ranking_.last().score, std::memory_order_release);
      full_.store(true, std::memory_order_release);
    }
    under_lock();
  }

  // Only after every worker has been joined.
  Ranking take() const { return ranking_.best_first(); }

 private:
  std::mutex mutex_;
  RankedList ranking_;
  Order order_;
  std::optional<double> better_;
  std::atomic<bool> full_{false};
  std::atomic<double> last_{0.0};
  std::atomic<int32_t> last_id_{0};
};
