/*
 * Opens an input file and hands out its bytes, either as they are or inflated from gzip. Both
 * sources read through a FileHandle and report the bytes taken from disk with add_consumed(), so
 * progress is measured against the size of the file on disk. Failures to open, read or inflate
 * leave as FileError with the path.
 */
#include "reading/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "reading/inflater.h"

namespace {

class FileHandle {
 public:
  explicit FileHandle(const std::filesystem::path& path)
      : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) fail();
    struct stat info {};
    if (::fstat(fd_, &info) != 0) fail();
    // A directory can be opened read-only and would fail only at the first read, so it is turned
    // away here with the system's own words for it.
    if (S_ISDIR(info.st_mode)) throw FileError(path_, std::strerror(EISDIR));
    size_ = static_cast<uint64_t>(info.st_size);
  }
  ~FileHandle() { ::close(fd_); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  uint64_t size() const { return size_; }

  // Repeats short and interrupted reads until size bytes are in or the file ends, so a count below
  // size always means the end.
  std::size_t read(char* buffer, std::size_t size) {
    std::size_t total = 0;
    while (total < size) {
      const ssize_t got = ::read(fd_, buffer + total, size - total);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) fail();
      if (got == 0) break;
      total += static_cast<std::size_t>(got);
    }
    return total;
  }

 private:
  [[noreturn]] void fail() const { throw FileError(path_, std::strerror(errno)); }

  std::filesystem::path path_;
  int fd_;
  uint64_t size_ = 0;
};

class PlainSource : public ByteSource {
 public:
  explicit PlainSource(const std::filesystem::path& path) : PlainSource(std::make_unique<FileHandle>(path), path) {}

  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t got = file_->read(buffer, size);
    add_consumed(got);
    return got;
  }

 private:
  // The file is opened before this constructor runs because the base class needs its size. Bases
  // are initialised before members, so file->size() is read before the move empties the pointer.
  PlainSource(std::unique_ptr<FileHandle> file, const std::filesystem::path& path)
      : ByteSource(path, file->size()), file_(std::move(file)) {}

  std::unique_ptr<FileHandle> file_;
};

// A gzip file may hold several members one after the other (as parallel
// compressors write them); they inflate as one stream. Bytes after the last
// member that do not start another make the file damaged, even zeros (which
// gzip takes for padding): a download cut or padded at a member's end would
// otherwise pass for the whole file.
class GzipSource : public ByteSource {
 public:
  explicit GzipSource(const std::filesystem::path& path) : GzipSource(std::make_unique<FileHandle>(path), path) {}

  // A step may produce nothing, for instance when it ends a member, so the loop asks again: only
  // finished_ ends the stream early.
  std::size_t read(char* buffer, std::size_t size) override {
    std::size_t produced = 0;
    while (produced < size && !finished_) produced += inflate_some(buffer + produced, size - produced);
    return produced;
  }

 private:
  static constexpr std::size_t kInputBytes = 1 << 20;

  GzipSource(std::unique_ptr<FileHandle> file, const std::filesystem::path& path)
      : ByteSource(path, file->size()), file_(std::move(file)), input_(kInputBytes) {
    // An empty file is refused here too, as it has no magic number.
    if (!starts_member()) throw FileError(this->path(), "not in gzip format");
  }

  std::size_t available() const { return filled_ - next_; }

  // Tops the input up, keeping what is still to be inflated.
  void refill() {
    // The bytes kept may overlap the place they move to, hence memmove.
    std::memmove(input_.data(), input_.data() + next_, available());
    filled_ = available();
    next_ = 0;
    const std::size_t got = file_->read(reinterpret_cast<char*>(input_.data()) + filled_, input_.size() - filled_);
    add_consumed(got);
    filled_ += got;
  }

  // Whether the two bytes of a gzip magic number come next.
  bool starts_member() {
    // The two bytes may be split between two reads: a single byte left over is moved to the front
    // and the next one read in behind it.
    if (available() < 2) refill();
    return available() >= 2 && input_[next_] == 0x1f && input_[next_ + 1] == 0x8b;
  }

  [[noreturn]] void refuse_trailing_bytes() const {
    // consumed() includes bytes still waiting in input_, so they are taken off. In a file of 1000
    // bytes, all read, with 24 waiting, the members end at 976 and 24 bytes trail.
    const uint64_t trailing = file_size() - (consumed() - available());
    throw FileError(path(), "damaged gzip file: " + std::to_string(trailing) + (trailing == 1 ? " byte" : " bytes") +
                                " of trailing garbage after its last member");
  }

  std::size_t inflate_some(char* output, std::size_t size) {
    if (available() == 0) {
      refill();
      // read() comes here only while a member is unfinished or another has begun, so running out
      // of input means the file was cut.
      if (available() == 0) throw FileError(path(), "truncated gzip data (the file ends inside the stream)");
    }
    Inflater::Step step{};
    try {
      step = inflater_.inflate(input_.data() + next_, available(), output, size);
    } catch (const std::runtime_error& error) {
      throw FileError(path(), std::string("corrupt gzip data (") + error.what() + ")");
    }
    // Has to come before starts_member(), which looks at the bytes from next_ on.
    next_ += step.consumed;
    if (step.member_ended) {
      finished_ = !starts_member();
      if (!finished_) inflater_.next_member();
      if (finished_ && available() > 0) refuse_trailing_bytes();
    }
    return step.produced;
  }

  std::unique_ptr<FileHandle> file_;
  std::vector<unsigned char> input_;
  std::size_t next_ = 0, filled_ = 0;
  Inflater inflater_;
  bool finished_ = false;
};

}  // namespace

std::unique_ptr<ByteSource> open_source(const std::filesystem::path& path) {
  if (path.extension() == ".gz") return std::make_unique<GzipSource>(path);
  return std::make_unique<PlainSource>(path);
}
