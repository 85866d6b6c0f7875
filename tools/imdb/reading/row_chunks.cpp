/*
 * Cuts the byte stream into a header and chunks of whole rows. Bytes read past a cut wait in
 * carry_ and open the next chunk, so header must run before the first next, which would otherwise
 * hand out the header row as data.
 */
#include "reading/row_chunks.h"

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// An editor's mark of UTF-8 before the header; IMDb writes none.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

void Chunk::reserve(std::size_t wanted) {
  if (wanted <= capacity) return;
  auto bigger = std::make_unique_for_overwrite<char[]>(wanted);
  if (size > 0) std::memcpy(bigger.get(), data.get(), size);
  data = std::move(bigger);
  capacity = wanted;
}

void ChunkReader::read_more(Chunk& chunk, std::size_t bytes) {
  if (chunk.size + bytes > chunk.capacity) chunk.reserve(std::max(chunk.size + bytes, 2 * chunk.capacity));
  const std::size_t got = source_.read(chunk.data.get() + chunk.size, bytes);
  chunk.size += got;
  // A file of exactly 4 MiB fills the first read, so its end shows only when the next one returns
  // 0.
  ended_ = got < bytes;
}

std::string ChunkReader::header() {
  while (!ended_) {
    read_more(carry_, kChunkBytes);
    const std::string_view text = carry_.text();
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos && !ended_) continue;
    if (text.empty()) break;
    std::string row(text.substr(0, end));
    if (!row.empty() && row.back() == '\r') row.pop_back();
    if (row.starts_with(kUtf8ByteOrderMark)) row.erase(0, kUtf8ByteOrderMark.size());
    const std::size_t rest = end == std::string_view::npos ? text.size() : end + 1;
    carry_.size = text.size() - rest;
    std::memmove(carry_.data.get(), carry_.data.get() + rest, carry_.size);
    return row;
  }
  throw FileError(source_.path(), "empty file (no header row)");
}

bool ChunkReader::next(Chunk& chunk) {
  chunk.size = 0;
  chunk.reserve(std::max(carry_.size, kChunkBytes) + kChunkBytes);
  std::memcpy(chunk.data.get(), carry_.data.get(), carry_.size);
  chunk.size = carry_.size;
  carry_.size = 0;
  std::size_t last_line_end = std::string_view::npos;
  while (!ended_) {
    // A row longer than the chunk has no line feed yet, so reading goes on until one comes. With
    // 100 carried bytes, one full read of 4 MiB is enough to allow a cut.
    if (chunk.size >= kChunkBytes && (last_line_end = chunk.text().rfind('\n')) != std::string_view::npos) {
      carry_.reserve(chunk.size - last_line_end - 1);
      carry_.size = chunk.size - last_line_end - 1;
      std::memcpy(carry_.data.get(), chunk.data.get() + last_line_end + 1, carry_.size);
      chunk.size = last_line_end + 1;
      break;
    }
    read_more(chunk, kChunkBytes);
  }
  // Once the source has ended the rest goes out uncut, so the last row needs no line feed.
  return chunk.size > 0;
}

unsigned parse_workers() {
  cpu_set_t cpus;
  if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 1;
  // At least 1, since parse_in_chunks would wait forever with no worker to empty its queue.
  return std::max(1, CPU_COUNT(&cpus));
}
