#include "graph/input/line_reader.h"

#include <cerrno>
#include <cstring>

#include "platform/io_error.h"

namespace {

// 1 MiB: on L, blocks of 256 KiB and 4 MiB loaded within noise as fast (4 pairs of runs).
constexpr size_t kBlock = 1 << 20;

bool is_missing(int error) { return error == ENOENT || error == ENOTDIR; }

}  // namespace

LineReader::LineReader(const std::string& path) : buffer_(kBlock) {
  errno = 0;
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) {
    at_end_ = true;
    (is_missing(last_io_error()) ? missing_ : error_) = last_io_error();
  }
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
    // refill() moves the unfinished line to the front and may reallocate, so
    // start is stale after it.
    if (!refill()) {
      if (begin_ == end_) return false;
      line = std::string_view(buffer_.data() + begin_, end_ - begin_);
      begin_ = end_;
      last_line_unended_ = true;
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
  const size_t wanted = buffer_.size() - end_;
  errno = 0;
  const size_t got = std::fread(buffer_.data() + end_, 1, wanted, file_);
  end_ += got;
  // A short read has met the end of the file or an error: reading on would add
  // nothing, and growing the buffer for it would only waste memory.
  if (got < wanted) {
    at_end_ = true;
    if (std::ferror(file_)) error_ = last_io_error();
  }
  return got != 0;
}
