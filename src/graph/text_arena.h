// The texts of a table of records (names, titles) back to back in blocks that
// never move, so that each record views its text instead of owning a string:
// no heap block, size or capacity per record. A replaced record's text stays
// until the arena is cleared.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

class TextArena {
 public:
  std::string_view keep(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > kBlock / 4) return copy_into(blocks_.emplace_back(new char[text.size()]).get(), text);
    if (open_ == nullptr || kBlock - open_used_ < text.size()) {
      open_ = blocks_.emplace_back(new char[kBlock]).get();
      open_used_ = 0;
    }
    const std::string_view kept = copy_into(open_ + open_used_, text);
    open_used_ += text.size();
    return kept;
  }

  void clear() {
    blocks_ = std::vector<std::unique_ptr<char[]>>();
    open_ = nullptr;
  }

 private:
  // 1 MiB: a few per hundred thousand names; a text of more than a quarter of
  // one gets a block of its own, so at most a quarter of a block is left unused.
  static constexpr size_t kBlock = size_t{1} << 20;

  static std::string_view copy_into(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return {at, text.size()};
  }

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* open_ = nullptr;  // the block texts are added to
  size_t open_used_ = 0;
};
