#include "centrality/fast/search/bfs_pool.h"

#include <algorithm>
#include <new>

BfsPool::BfsPool(const LinkingGraph& g, size_t capacity) : g_(g), capacity_(std::max<size_t>(capacity, 1)) {
  idle_.push_back(std::make_unique<MultiSourceBfs>(g));
}

BfsPool::Lease BfsPool::lease() {
  std::unique_lock lock(mutex_);
  returned_.wait(lock, [&] { return !idle_.empty() || created_ < capacity_; });
  if (idle_.empty()) {
    ++created_;
    lock.unlock();
    try {
      return Lease(*this, std::make_unique<MultiSourceBfs>(g_));
    } catch (const std::bad_alloc&) {
      lock.lock();
      capacity_ = --created_;
      returned_.wait(lock, [&] { return !idle_.empty(); });
    }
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
