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
std::string skip_line(int32_t id, std::string_view name);
std::string progress_line(int32_t id, std::string_view name, const char* label, double printed_value);

// Writes text to standard output in one piece and flushes, so lines of
// concurrent workers never tear into each other.
void print_whole(std::string_view text);
