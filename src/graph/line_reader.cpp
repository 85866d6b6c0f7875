#include "graph/line_reader.h"

#include <cstring>

namespace {
constexpr size_t kBlock = 1 << 20;
}

LineReader::LineReader(const std::string& path) : file_(std::fopen(path.c_str(), "rb")), buffer_(kBlock) {
  at_end_ = file_ == nullptr;
}

LineReader::~LineReader() {
  if (file_ != nullptr) std::fclose(file_);
}

bool LineReader::next(std::string_view& line) {
  for (;;) {
    const char* start = buffer_.data() + begin_;
    if (const void* lf = std::memchr(start, '\n', end_ - begin_)) {
      const size_t length = static_cast<const char*>(lf) - start;
      line = std::string_view(start, length);
      begin_ += length + 1;
      return true;
    }
    if (!refill()) {
      if (begin_ == end_) return false;
      line = std::string_view(start, end_ - begin_);
      begin_ = end_;
      return true;
    }
  }
}

// Keeps the unfinished line, makes room (growing for a line longer than the
// buffer) and reads one more block. False when nothing more can be read.
bool LineReader::refill() {
  if (at_end_) return false;
  const size_t pending = end_ - begin_;
  std::memmove(buffer_.data(), buffer_.data() + begin_, pending);
  begin_ = 0;
  end_ = pending;
  if (buffer_.size() - end_ < kBlock) buffer_.resize(buffer_.size() * 2);
  const size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
  end_ += got;
  if (got == 0) at_end_ = true;
  return got != 0;
}
