/*
 * Cuts a byte source into a header row and chunks of whole rows, and decides how many threads
 * parse them. header() has to be called before next(), or the header would come out as a row; what
 * it read past the header waits in carry_, where next() begins.
 */
#include "reading/row_chunks.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/memory_probe.h"
#include "platform/process_cores.h"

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
  // At least doubling keeps the copying small when one very long row makes the chunk grow again
  // and again.
  if (chunk.size + bytes > chunk.capacity) chunk.reserve(std::max(chunk.size + bytes, 2 * chunk.capacity));
  const std::size_t got = source_.read(chunk.data.get() + chunk.size, bytes);
  chunk.size += got;
  // When the file ends exactly on a full read, the next read gets 0 bytes and sets this.
  ended_ = got < bytes;
}

std::string ChunkReader::header() {
  while (!ended_) {
    read_more(carry_, kChunkBytes);
    const std::string_view text = carry_.text();
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos && !ended_) continue;
    if (text.empty()) break;
    // A copy, because the memmove below overwrites the bytes that text looks at.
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
  // Emptied first, so that reserve() does not copy the old rows of a reused chunk.
  chunk.size = 0;
  chunk.reserve(std::max(carry_.size + kChunkBytes, kChunkCapacity));
  std::memcpy(chunk.data.get(), carry_.data.get(), carry_.size);
  chunk.size = carry_.size;
  carry_.size = 0;
  std::size_t last_line_end = std::string_view::npos;
  while (!ended_) {
    // A chunk without any line end keeps growing until its row is whole. Once the source has
    // ended, everything left goes out, even a last row without LF.
    if (chunk.size >= kChunkBytes && (last_line_end = chunk.text().rfind('\n')) != std::string_view::npos) {
      carry_.reserve(chunk.size - last_line_end - 1);
      carry_.size = chunk.size - last_line_end - 1;
      std::memcpy(carry_.data.get(), chunk.data.get() + last_line_end + 1, carry_.size);
      chunk.size = last_line_end + 1;
      break;
    }
    read_more(chunk, kChunkBytes);
  }
  return chunk.size > 0;
}

unsigned parse_workers(uint64_t file_bytes) {
  const uint64_t available = memory_available();
  const uint64_t cores = process_cores();
  if (available == kUnknownMemory) return static_cast<unsigned>(cores);
  // The reader's chunk in hand, and the room for what is parsed.
  const uint64_t beside = ChunkReader::kChunkCapacity + file_bytes + (uint64_t{16} << 20);
  const uint64_t per_worker = thread_stack_bytes() + kChunksPerWorker * ChunkReader::kChunkCapacity;
  // The comparison keeps the unsigned subtraction from wrapping round. With 1024 MiB available,
  // 124 beside and 32 per worker, 28 workers fit, or fewer if there are fewer cores.
  const uint64_t fitting = available > beside ? (available - beside) / per_worker : 0;
  return static_cast<unsigned>(std::clamp<uint64_t>(fitting, 1, cores));
}
