// A TSV file read in chunks of whole rows, each parsed on a worker thread
// while the next ones are read (and inflated): the results come back in file
// order, so what is built from them does not depend on the threads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "reading/byte_source.h"
#include "thread_error.h"

// A buffer of rows that is filled without being cleared first.
struct Chunk {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
  std::size_t capacity = 0;

  std::string_view text() const { return {data.get(), size}; }
  void reserve(std::size_t wanted);
};

// Cuts a source into its header row and chunks of whole rows.
class ChunkReader {
 public:
  static constexpr std::size_t kChunkBytes = 4 << 20;
  // What a chunk takes: kChunkBytes and room for the start of a row carried over.
  static constexpr std::size_t kChunkCapacity = 2 * kChunkBytes;

  explicit ChunkReader(ByteSource& source) : source_(source) {}

  // The first row, without its line end or a UTF-8 byte order mark. Throws
  // FileError when the file is empty.
  std::string header();

  uint64_t file_size() const { return source_.file_size(); }

  // The next rows, about kChunkBytes of them, every one whole; false at the end.
  bool next(Chunk& chunk);

 private:
  void read_more(Chunk& chunk, std::size_t bytes);

  ByteSource& source_;
  Chunk carry_;  // the start of a row that the last chunk cut
  bool ended_ = false;
};

// A worker's share of the chunks held at once: two queued, one in hand.
inline constexpr std::size_t kChunksPerWorker = 3;

// Worker threads for parsing a file of file_bytes: one per core this process
// may run on, fewer when the memory it may still take would not hold their
// stacks and chunks beside room for what is parsed (the file's size and 16
// MiB), as under ulimit -v or in a small cgroup; at least one.
unsigned parse_workers(uint64_t file_bytes);

// parse(rows) on every chunk of reader, on parse_workers() threads; the
// results in file order. The first failure, of the reader, of a worker or of
// a thread that cannot start, stops them all and is rethrown.
template <class Parse>
auto parse_in_chunks(ChunkReader& reader, Parse parse) -> std::vector<std::invoke_result_t<Parse&, std::string_view>> {
  using Result = std::invoke_result_t<Parse&, std::string_view>;
  const unsigned workers = parse_workers(reader.file_size());
  const std::size_t most_queued = (kChunksPerWorker - 1) * workers;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::pair<std::size_t, Chunk>> queued;
  std::vector<Chunk> spare;  // parsed chunks, reused so their pages stay mapped
  std::vector<Result> results;
  bool no_more = false;
  std::exception_ptr failure;

  // Under the lock.
  const auto stop_for = [&](std::exception_ptr error) {
    if (!failure) failure = error;
    queued.clear();
    no_more = true;
    changed.notify_all();
  };
  auto work = [&] {
    std::unique_lock lock(mutex);
    try {
      for (;;) {
        changed.wait(lock, [&] { return !queued.empty() || no_more; });
        if (queued.empty()) return;
        auto [index, chunk] = std::move(queued.front());
        queued.pop_front();
        changed.notify_all();
        lock.unlock();
        Result result = parse(chunk.text());
        lock.lock();
        if (results.size() <= index) results.resize(index + 1);
        results[index] = std::move(result);
        spare.push_back(std::move(chunk));
      }
    } catch (...) {
      if (!lock.owns_lock()) lock.lock();
      stop_for(std::current_exception());
    }
  };
  {
    std::vector<std::jthread> threads;
    try {
      threads.reserve(workers);
      for (unsigned i = 0; i < workers; ++i) threads.push_back(start_thread<std::jthread>(work));
      for (std::size_t index = 0;; ++index) {
        Chunk chunk;
        {
          std::unique_lock lock(mutex);
          changed.wait(lock, [&] { return queued.size() < most_queued || no_more; });
          if (no_more) break;
          if (!spare.empty()) {
            chunk = std::move(spare.back());
            spare.pop_back();
          }
        }
        if (!reader.next(chunk)) break;
        std::lock_guard lock(mutex);
        queued.emplace_back(index, std::move(chunk));
        changed.notify_all();
      }
    } catch (...) {
      std::lock_guard lock(mutex);
      stop_for(std::current_exception());
    }
    std::lock_guard lock(mutex);
    no_more = true;
    changed.notify_all();
  }
  if (failure) std::rethrow_exception(failure);
  return results;
}
