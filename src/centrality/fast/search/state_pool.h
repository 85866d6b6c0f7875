// Search states are large (a multi-source one holds a lane word per linking
// actor and film; an entry-by-entry one a queue slot and a mark per actor),
// so the workers share as many as the memory plan allows, not one each.
// The first is counted by the plan; it is made at once when asked, on the
// thread that can report a shortage, or when first needed. The others are
// made as workers first ask, in parallel, while the memory the process may
// still take has room for them; a worker that finds none waits for a state
// in use instead.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "centrality/fast/search/memory_plan.h"
#include "platform/memory_probe.h"

// State: constructed from a const Graph&, with a static footprint(const Graph&) of its bytes.
template <class State, class Graph>
class StatePool {
 public:
  StatePool(const Graph& g, size_t capacity, bool first_at_once) : g_(g), capacity_(std::max<size_t>(capacity, 1)) {
    idle_.reserve(capacity_);  // giving a state back must not allocate: it may be in the unwinding of a bad_alloc
    if (first_at_once) {
      idle_.push_back(std::make_unique<State>(g));
      created_ = 1;
    }
  }

  // A state for the lifetime of the lease; waits while all are in use.
  class Lease {
   public:
    Lease(StatePool& pool, std::unique_ptr<State> state) : pool_(pool), state_(std::move(state)) {}
    ~Lease() { pool_.give_back(std::move(state_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    State& operator*() const { return *state_; }
    State* operator->() const { return state_.get(); }

   private:
    StatePool& pool_;
    std::unique_ptr<State> state_;
  };

  // The first state, counted by the plan, is made whatever memory says now;
  // one that does not fit then throws std::bad_alloc.
  Lease lease() {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [&] { return !idle_.empty() || created_ < capacity_; });
    if (idle_.empty()) {
      const bool first = created_ == 0;
      if (first || room_for_one_more()) {
        ++created_;
        ++making_;
        lock.unlock();
        std::unique_ptr<State> made = make_state(first);
        lock.lock();
        --making_;
        if (made) return Lease(*this, std::move(made));
        --created_;
      }
      capacity_ = created_;
      returned_.wait(lock, [&] { return !idle_.empty(); });
    }
    std::unique_ptr<State> state = std::move(idle_.back());
    idle_.pop_back();
    return Lease(*this, std::move(state));
  }

 private:
  void give_back(std::unique_ptr<State> state) {
    {
      std::lock_guard lock(mutex_);
      idle_.push_back(std::move(state));
    }
    returned_.notify_one();
  }

  // The plan was made before the workers' stacks and the run's other arrays
  // took their share: a state made now must leave the run its reserve,
  // beside the states other workers are making at the same time.
  bool room_for_one_more() const {  // under mutex_
    try {
      const size_t wanted = making_ + 1;
      return states_that_fit(State::footprint(g_), 0, memory_available(), wanted) == wanted;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }

  // nullptr when it does not fit, unless it is the first.
  std::unique_ptr<State> make_state(bool first) const {
    try {
      return std::make_unique<State>(g_);
    } catch (const std::bad_alloc&) {
      if (first) throw;
      return nullptr;
    }
  }

  const Graph& g_;
  size_t capacity_;
  size_t created_ = 0;
  size_t making_ = 0;  // of those created, the ones still being made
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<State>> idle_;
};
