// Console text of the ranking runs, formatted without locale or streams, and
// written whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The decimal digits of value.
void append_number(std::string& out, int64_t value);
// value as printf's "%g" writes it: 6 significant digits, trailing zeros dropped.
void append_general(std::string& out, double value);

// "ID NAME SKIPPED", and "ID NAME" + label + value, each with its line feed.
std::string skip_line(int32_t id, const std::string& name);
std::string progress_line(int32_t id, const std::string& name, const char* label, double printed_value);

// Writes text to standard output in one piece and flushes, so lines of
// concurrent workers never tear into each other.
void print_whole(std::string_view text);

// Keeps standard output to this thread across a run of lines that need no
// other lock, so the other workers queue for it once per run, not once per
// line; each line is still written and flushed on its own. Release it before
// taking the run mutex: a worker holding that mutex may be waiting to print.
class ConsoleHold {
 public:
  ConsoleHold() = default;
  ~ConsoleHold() { release(); }
  ConsoleHold(const ConsoleHold&) = delete;
  ConsoleHold& operator=(const ConsoleHold&) = delete;

  void hold();
  void release();

 private:
  bool held_ = false;
};
