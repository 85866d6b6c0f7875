// Names or titles by identifier, their text in one buffer rather than a
// string each: there can be millions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class NamedIds {
 public:
  void add(int32_t id, std::string_view text) {
    add_written(id, [&](std::string& buffer) { buffer += text; });
  }

  // An entry whose text is what write(buffer) appends to the buffer.
  template <class Write>
  void add_written(int32_t id, Write write) {
    const std::size_t offset = text_.size();
    write(text_);
    entries_.push_back({id, static_cast<uint32_t>(text_.size() - offset), offset});
  }

  void sort_by_id();

  std::size_t size() const { return entries_.size(); }
  int32_t id(std::size_t i) const { return entries_[i].id; }
  std::string_view text(std::size_t i) const { return {text_.data() + entries_[i].offset, entries_[i].length}; }

 private:
  struct Entry {
    int32_t id;
    uint32_t length;
    uint64_t offset;
  };

  std::string text_;
  std::vector<Entry> entries_;
};
