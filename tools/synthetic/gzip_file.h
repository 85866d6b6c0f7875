// A gzip file written by several threads: the text is cut into members of a
// few megabytes, each deflated on its own thread and written in order, as
// parallel compressors do. gzip, zlib and imdb_to_graph read the members as
// one stream. Exits the process with a message when the file cannot be
// written; close() finishes it, and a file not closed is left unfinished.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <future>
#include <string>
#include <string_view>

namespace synthetic {

class GzipFile {
 public:
  explicit GzipFile(const std::filesystem::path& path);
  ~GzipFile();
  GzipFile(const GzipFile&) = delete;
  GzipFile& operator=(const GzipFile&) = delete;

  void put(std::string_view text) {
    pending_ += text;
    if (pending_.size() >= kMemberBytes) start_member();
  }
  void put(std::int64_t number);
  // A TAB, or the LF that ends the row.
  void tab() { put("\t"); }
  void end_row() { put("\n"); }

  void close();

 private:
  static constexpr std::size_t kMemberBytes = 8 << 20;

  void start_member();
  void write_oldest();
  [[noreturn]] void fail() const;

  std::filesystem::path path_;
  std::FILE* file_;
  std::string pending_;
  std::deque<std::future<std::string>> deflating_;
  std::size_t most_deflating_;
};

}  // namespace synthetic
