/*
 * Reads both files whole, in binary mode so that no byte is translated, and compares them in
 * memory, locating the first difference for the report.
 */
#include "same_bytes.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

std::optional<std::string> contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::optional<std::string> bytes_differ(const std::string& a, const std::string& b) {
  const auto left = contents(a), right = contents(b);
  if (!left) return "cannot read " + a;
  if (!right) return "cannot read " + b;
  if (*left == *right) return std::nullopt;
  const auto at = std::mismatch(left->begin(), left->end(), right->begin(), right->end()).first - left->begin();
  const auto line = std::count(left->begin(), left->begin() + at, '\n') + 1;
  return "first difference at byte " + std::to_string(at) + ", line " + std::to_string(line);
}
