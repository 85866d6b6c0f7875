// The two rules every input line follows: split at the first TAB, and read a
// base-10 signed 32-bit number the way strtol would (leading white space,
// optional sign, digits, anything after them ignored).
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

struct KeyValue {
  std::string_view key;  // before the first TAB, or the whole line
  std::string_view value;  // after the first TAB, or the whole line
};

inline KeyValue split_at_tab(std::string_view line) {
  const size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return {line, line};
  return {line.substr(0, tab), line.substr(tab + 1)};
}

inline bool is_c_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// nullopt when there are no digits or the value lies outside the 32-bit range.
inline std::optional<int32_t> parse_id(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && is_c_space(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t first_digit = i;
  int64_t magnitude = 0;
  constexpr int64_t kLimit = int64_t{1} << 31;  // saturate: any larger value is out of range anyway
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = std::min(magnitude * 10 + (text[i] - '0'), kLimit + 1);
  }
  if (i == first_digit) return std::nullopt;
  const int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}
