// Console text of the ranking runs, formatted without locale or streams, and
// written whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The decimal digits of value.
void append_number(std::string& out, int64_t value);
// The significant digits of every printed value, unless the user asks for more or fewer.
inline constexpr int kPrintedDigits = 6;

// value as printf's "%.Dg" writes it, D the significant digits (1 to 17),
// trailing zeros dropped: "%g" unless told otherwise.
void append_general(std::string& out, double value, int digits = kPrintedDigits);

// "ID NAME SKIPPED", and "ID NAME" + label + value, each with its line feed.
std::string skip_line(int32_t id, std::string_view name);
std::string progress_line(int32_t id, std::string_view name, const char* label, double printed_value);

// Writes text to standard output in one piece and flushes, so lines of
// concurrent workers never tear into each other.
void print_whole(std::string_view text);
