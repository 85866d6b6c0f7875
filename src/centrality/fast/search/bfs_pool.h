// Multi-source search state is large (a lane word per actor and per film), so
// the workers share as many of them as the memory plan allows, not one each.
// The first is made at once, on the thread that can report a shortage; the
// others as workers first ask, in parallel, and a worker that finds no memory
// for one waits for a state in use instead.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "centrality/fast/search/multi_source_bfs.h"

class BfsPool {
 public:
  BfsPool(const LinkingGraph& g, size_t capacity);

  // A search state for the lifetime of the lease; waits while all are in use.
  class Lease {
   public:
    Lease(BfsPool& pool, std::unique_ptr<MultiSourceBfs> bfs) : pool_(pool), bfs_(std::move(bfs)) {}
    ~Lease() { pool_.give_back(std::move(bfs_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    MultiSourceBfs& operator*() const { return *bfs_; }
    MultiSourceBfs* operator->() const { return bfs_.get(); }

   private:
    BfsPool& pool_;
    std::unique_ptr<MultiSourceBfs> bfs_;
  };

  Lease lease();

 private:
  void give_back(std::unique_ptr<MultiSourceBfs> bfs);
  bool room_for_one_more() const;  // under mutex_
  std::unique_ptr<MultiSourceBfs> make_state() const;  // nullptr when it does not fit

  const LinkingGraph& g_;
  size_t capacity_;
  size_t created_ = 1;
  size_t making_ = 0;  // of those created, the ones still being made
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<MultiSourceBfs>> idle_;
};
