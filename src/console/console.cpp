/*
 * Builds each line in a string first, then hands it to standard output under one lock, so
 * formatting keeps no other thread waiting.
 */
#include "console/console.h"

#include <charconv>
#include <cstdio>

void append_number(std::string& out, int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters; to_chars writes no terminator,
  // so the returned end bounds the append.
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// to_chars in general form with a precision is defined as printf's %.*g in the C locale.
void append_general(std::string& out, double value, int digits) {
  // At 17 digits the longest text has 24 characters: sign, digits, point and an exponent such as
  // e-308.
  char text[32];
  out.append(text, std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits).ptr);
}

namespace {

std::string labelled(int32_t id, std::string_view name, const char* tail) {
  std::string line;
  append_number(line, id);
  line += ' ';
  line += name;
  line += tail;
  return line;
}

}  // namespace

std::string skip_line(int32_t id, std::string_view name) { return labelled(id, name, " SKIPPED\n"); }

std::string progress_line(int32_t id, std::string_view name, const char* label, double printed_value) {
  std::string line = labelled(id, name, label);
  append_general(line, printed_value);
  line += '\n';
  return line;
}

void print_whole(std::string_view text) {
  std::FILE* out = stdout;
  // Held over both the write and the flush, which is why the unlocked calls suffice; a thread that
  // already holds it may enter again.
  flockfile(out);
  fwrite_unlocked(text.data(), 1, text.size(), out);
  fflush_unlocked(out);
  funlockfile(out);
}
