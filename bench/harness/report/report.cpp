/*
 * Formats the report's rows, details and numbers, and sends them through print_text, which flushes
 * after each write so that progress shows during long stages.
 */
#include "report.h"

#include <cmath>
#include <cstdio>

namespace {

void print_text(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}

std::string formatted(const char* format, double value, const char* suffix) {
  char text[64];
  std::snprintf(text, sizeof text, format, value, suffix);
  return text;
}

}  // namespace

void print_heading(const std::string& title) {
  // These column widths are repeated in print_stage; change both together or the table loses its
  // alignment.
  char columns[160];
  std::snprintf(columns, sizeof columns, "%-40s %10s %10s %9s %14s\n", "stage", "wall s", "cpu s", "cpu/wall",
                "peak RSS MiB");
  print_text("\n== " + title + "\n" + columns);
}

void print_stage(const std::string& label, const Usage& usage) {
  char row[200];
  std::snprintf(row, sizeof row, "%-40s %10.3f %10.3f %9s %14.1f\n", label.c_str(), usage.wall_s, usage.cpu_s,
                ratio(usage.cpu_s, usage.wall_s).c_str(), static_cast<double>(usage.peak_rss_kib) / 1024.0);
  print_text(row);
}

void print_detail(const std::string& text) { print_text("    " + text + "\n"); }

bool print_verdict(const std::string& label, bool match, const std::string& why) {
  print_detail(label + ": " + (match ? "MATCH" : "MISMATCH (" + why + ")"));
  return match;
}

std::string ratio(double numerator, double denominator) {
  // Written as a negation so that a NaN denominator gives "-" too, as do zero and negative ones.
  if (!(denominator > 0)) return "-";
  return formatted("%.2f%s", numerator / denominator, "x");
}

std::string count(double value) {
  static const char* const kSuffixes[] = {"", "k", "M", "G", "T", "P"};
  int power = 0;
  // Each step divides by 1000 and moves one suffix on: 1234567 becomes 1.234567 after two steps
  // and prints as 1.23M. The limit of 5 keeps the index within the suffix table.
  while (std::fabs(value) >= 1000 && power < 5) {
    value /= 1000;
    ++power;
  }
  return formatted("%.3g%s", value, kSuffixes[power]);
}
