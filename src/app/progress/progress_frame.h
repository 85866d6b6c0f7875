// The text of one progress bar frame: pure formatting, no terminal, so it can
// be checked on its own.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/terminal.h"

struct ProgressCounts {
  uint64_t sources;  // actors the run ranks
  uint64_t decided;  // searches finished, to the end or pruned
  uint64_t pruned;  // searches abandoned by the bound
};

// One line, at most columns - 1 characters so it never wraps:
//   closeness [#########---------------------]  310/1000 decided,   52 pruned, 0:04 elapsed, ~0:09 left
// The bar narrows, then goes, when the counts need the room. The time left
// is "?:??" when not known.
std::string frame_text(const char* label, const ProgressCounts& counts, std::chrono::duration<double> elapsed,
                       std::optional<std::chrono::seconds> left, int columns);
