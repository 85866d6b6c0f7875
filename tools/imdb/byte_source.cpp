/*
 * Opens a file as a stream of bytes and hides whether it is gzip-compressed. open_source picks the
 * reader by file name, and both readers pull from a FileHandle, which owns the descriptor and
 * turns system errors into FileError. They report the bytes taken from the file, not the bytes
 * handed out, through add_consumed, so for gzip the count is of compressed bytes and can be
 * compared with the file size given to ByteSource.
 */
#include "byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

class FileHandle {
 public:
  explicit FileHandle(const std::filesystem::path& path) : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) fail();
    struct stat info {};
    if (::fstat(fd_, &info) != 0) fail();
    // Opening a folder for reading succeeds, so it is refused here rather than at the first read.
    if (S_ISDIR(info.st_mode)) throw FileError(path_, std::strerror(EISDIR));
    size_ = static_cast<uint64_t>(info.st_size);
  }
  ~FileHandle() { ::close(fd_); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  uint64_t size() const { return size_; }

  // Loops over short and interrupted reads until the buffer is full, so a result below size means
  // the end of the file.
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
  // The base is initialised before file_, so the size is read while the pointer is still held by
  // the parameter.
  PlainSource(std::unique_ptr<FileHandle> file, const std::filesystem::path& path)
      : ByteSource(path, file->size()), file_(std::move(file)) {}

  std::unique_ptr<FileHandle> file_;
};

// A gzip file may hold several members one after the other (as parallel
// compressors write them); they inflate as one stream. Bytes after the last
// member that do not start another are ignored, as gzip itself does.
class GzipSource : public ByteSource {
 public:
  explicit GzipSource(const std::filesystem::path& path) : GzipSource(std::make_unique<FileHandle>(path), path) {}
  ~GzipSource() override { inflateEnd(&stream_); }

  // Returns fewer bytes than asked only once the last member has ended; after that it returns 0.
  std::size_t read(char* buffer, std::size_t size) override {
    stream_.next_out = reinterpret_cast<Bytef*>(buffer);
    stream_.avail_out = static_cast<uInt>(size);
    while (stream_.avail_out > 0 && !finished_) inflate_some();
    return size - stream_.avail_out;
  }

 private:
  static constexpr std::size_t kInputBytes = 1 << 20;

  GzipSource(std::unique_ptr<FileHandle> file, const std::filesystem::path& path)
      : ByteSource(path, file->size()), file_(std::move(file)), input_(kInputBytes) {
    // Set before starts_member, whose refill moves leftover input from next_in, even when there
    // are 0 bytes of it.
    stream_.next_in = input_.data();
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
    if (inflateInit2(&stream_, 16 + MAX_WBITS) != Z_OK) throw FileError(this->path(), "cannot start inflating");
    if (!starts_member()) throw FileError(this->path(), "not in gzip format");
  }

  // Tops the input up so that at least the two bytes of a gzip magic number
  // are there, unless the file ends first.
  void refill() {
    // memmove, because the unread tail and the front of the buffer may overlap.
    std::memmove(input_.data(), stream_.next_in, stream_.avail_in);
    const std::size_t got = file_->read(reinterpret_cast<char*>(input_.data()) + stream_.avail_in,
                                        input_.size() - stream_.avail_in);
    add_consumed(got);
    stream_.next_in = input_.data();
    stream_.avail_in += static_cast<uInt>(got);
  }

  bool starts_member() {
    // A member can end one byte before the buffer does, splitting the next magic number; the
    // refill keeps that byte and puts the following one after it.
    if (stream_.avail_in < 2) refill();
    return stream_.avail_in >= 2 && stream_.next_in[0] == 0x1f && stream_.next_in[1] == 0x8b;
  }

  void inflate_some() {
    if (stream_.avail_in == 0) {
      refill();
      // Input is needed here only inside a member, so an empty refill means the data was cut
      // short.
      if (stream_.avail_in == 0) throw FileError(path(), "truncated gzip data (the file ends inside the stream)");
    }
    const int status = inflate(&stream_, Z_NO_FLUSH);
    if (status == Z_STREAM_END) {
      finished_ = !starts_member();
      // The reset leaves next_in and avail_in alone, so inflating goes on right where the next
      // member starts.
      if (!finished_) inflateReset(&stream_);
    } else if (status != Z_OK && status != Z_BUF_ERROR) {
      throw FileError(path(), std::string("corrupt gzip data (") + (stream_.msg ? stream_.msg : "inflate failed") + ")");
    }
  }

  std::unique_ptr<FileHandle> file_;
  std::vector<Bytef> input_;
  z_stream stream_{};
  bool finished_ = false;
};

}  // namespace

std::unique_ptr<ByteSource> open_source(const std::filesystem::path& path) {
  // Goes by the last extension alone: "a.tsv.gz" is inflated, and a ".gz" file with other content
  // throws on opening.
  if (path.extension() == ".gz") return std::make_unique<GzipSource>(path);
  return std::make_unique<PlainSource>(path);
}
