// A table indexed by 32-bit identifiers, in pages allocated on first write,
// so its memory follows the identifiers in use rather than the largest one:
// IMDb numbers its titles and people densely, but one stray large number
// must not cost gigabytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

template <class T>
class PagedTable {
 public:
  explicit PagedTable(T absent) : absent_(absent), pages_(kPages) {}

  // id must be >= 0, as every identifier this tool reads is.
  T get(int32_t id) const {
    const std::unique_ptr<T[]>& page = pages_[static_cast<uint32_t>(id) >> kPageBits];
    return page ? page[id & kOffsetMask] : absent_;
  }

  T& at(int32_t id) {
    std::unique_ptr<T[]>& page = pages_[static_cast<uint32_t>(id) >> kPageBits];
    if (!page) {
      page = std::make_unique_for_overwrite<T[]>(kPageSize);
      std::fill_n(page.get(), kPageSize, absent_);
    }
    return page[id & kOffsetMask];
  }

 private:
  static constexpr int kPageBits = 16;
  static constexpr std::size_t kPageSize = std::size_t{1} << kPageBits;
  static constexpr int32_t kOffsetMask = kPageSize - 1;
  static constexpr std::size_t kPages = (std::size_t{1} << 31) / kPageSize;

  T absent_;
  std::vector<std::unique_ptr<T[]>> pages_;
};
