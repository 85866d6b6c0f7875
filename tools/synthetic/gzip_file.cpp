#include "gzip_file.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <new>
#include <thread>

namespace synthetic {

namespace {

std::string deflated(const std::string& text) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::bad_alloc();  // its only failure with these arguments
  std::string member(deflateBound(&stream, text.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(member.data());
  stream.avail_out = static_cast<uInt>(member.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) std::abort();
  member.resize(stream.total_out);
  deflateEnd(&stream);
  return member;
}

}  // namespace

GzipFile::GzipFile(const std::filesystem::path& path)
    : path_(path),
      file_(std::fopen(path.c_str(), "wb")),
      most_deflating_(std::max(1u, std::thread::hardware_concurrency())) {
  if (!file_) fail();
  pending_.reserve(kMemberBytes + 4096);
}

// Only a file an exception left open gets here: finishing it could throw
// again (no memory, no thread), which would end the process without the
// message the exception carries, so it is left unfinished. The writers close
// their files themselves, where a failure reaches the caller.
GzipFile::~GzipFile() {
  if (file_) std::fclose(file_);
}

void GzipFile::put(std::int64_t number) {
  char digits[24];
  put(std::string_view(digits, std::to_chars(digits, digits + sizeof digits, number).ptr));
}

void GzipFile::start_member() {
  deflating_.push_back(std::async(std::launch::async, deflated, std::move(pending_)));
  pending_ = std::string();
  pending_.reserve(kMemberBytes + 4096);
  while (deflating_.size() > most_deflating_) write_oldest();
}

void GzipFile::write_oldest() {
  const std::string member = deflating_.front().get();
  deflating_.pop_front();
  if (std::fwrite(member.data(), 1, member.size(), file_) != member.size()) fail();
}

void GzipFile::close() {
  if (!file_) return;
  if (!pending_.empty()) start_member();
  while (!deflating_.empty()) write_oldest();
  if (std::fclose(file_) != 0) fail();
  file_ = nullptr;
}

void GzipFile::fail() const {
  std::fprintf(stderr, "gen_imdb: cannot write %s\n", path_.string().c_str());
  std::exit(1);
}

}  // namespace synthetic
