// The bytes of an input file, inflated while they are read when the file is
// gzip, so that a file of gigabytes is never held unpacked.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "file_error.h"

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // Up to size bytes into buffer, fewer only at the end; 0 once it is reached.
  // Throws FileError.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;

  const std::filesystem::path& path() const { return path_; }
  uint64_t file_size() const { return file_size_; }
  // Bytes of the file itself read so far (before inflating), for progress.
  uint64_t consumed() const { return consumed_.load(std::memory_order_relaxed); }

 protected:
  ByteSource(std::filesystem::path path, uint64_t file_size) : path_(std::move(path)), file_size_(file_size) {}
  void add_consumed(std::size_t bytes) { consumed_.fetch_add(bytes, std::memory_order_relaxed); }

 private:
  std::filesystem::path path_;
  uint64_t file_size_;
  std::atomic<uint64_t> consumed_{0};
};

// Inflates when the name ends in ".gz", reads the file as it is otherwise.
std::unique_ptr<ByteSource> open_source(const std::filesystem::path& path);
