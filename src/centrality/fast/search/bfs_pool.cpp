#include "centrality/fast/search/bfs_pool.h"

#include <algorithm>
#include <new>

#include "centrality/fast/search/memory_plan.h"
#include "platform/memory_probe.h"

BfsPool::BfsPool(const LinkingGraph& g, size_t capacity) : g_(g), capacity_(std::max<size_t>(capacity, 1)) {
  idle_.reserve(capacity_);  // giving a state back must not allocate: it may be in the unwinding of a bad_alloc
  idle_.push_back(std::make_unique<MultiSourceBfs>(g));
}

// The plan was made before the workers' stacks took their share of the
// address space: a state made now must leave the run its reserve, beside the
// states other workers are making at the same time.
bool BfsPool::room_for_one_more() const {
  try {
    const size_t wanted = making_ + 1;
    return states_that_fit(MultiSourceBfs::footprint(g_), memory_available(), wanted) == wanted;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

std::unique_ptr<MultiSourceBfs> BfsPool::make_state() const {
  try {
    return std::make_unique<MultiSourceBfs>(g_);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

BfsPool::Lease BfsPool::lease() {
  std::unique_lock lock(mutex_);
  returned_.wait(lock, [&] { return !idle_.empty() || created_ < capacity_; });
  if (idle_.empty()) {
    if (room_for_one_more()) {
      ++created_;
      ++making_;
      lock.unlock();
      std::unique_ptr<MultiSourceBfs> made = make_state();
      lock.lock();
      --making_;
      if (made) return Lease(*this, std::move(made));
      --created_;
    }
    capacity_ = created_;
    returned_.wait(lock, [&] { return !idle_.empty(); });
  }
  std::unique_ptr<MultiSourceBfs> bfs = std::move(idle_.back());
  idle_.pop_back();
  return Lease(*this, std::move(bfs));
}

void BfsPool::give_back(std::unique_ptr<MultiSourceBfs> bfs) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(bfs));
  }
  returned_.notify_one();
}
