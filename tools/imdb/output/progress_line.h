// A live line on standard error while a big file is read: rows, megabytes of
// the file read, time elapsed. Only when standard error is a terminal; it is
// erased when the object goes, so the summary after it starts clean.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <stop_token>
#include <string>
#include <thread>

#include "reading/byte_source.h"

class ProgressLine {
 public:
  ProgressLine(std::string label, const ByteSource& source);
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void add_rows(uint64_t rows) { rows_.fetch_add(rows, std::memory_order_relaxed); }

 private:
  void draw_until_stopped(std::stop_token stop) const;
  std::string text() const;

  std::string label_;
  const ByteSource& source_;
  std::chrono::steady_clock::time_point started_;
  std::atomic<uint64_t> rows_{0};
  std::jthread drawer_;  // last, so it stops (and erases) before the rest goes
};
