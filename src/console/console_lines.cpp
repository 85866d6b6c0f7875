/*
 * Formats each outcome and writes it at once; between hold and release other threads' lines wait,
 * so a hold needs its release from the same thread.
 */
#include "console/console_lines.h"

#include <cstdio>

#include "console/console.h"

void ConsoleLines::skipped(int32_t id, std::string_view name) { print_whole(skip_line(id, name)); }

void ConsoleLines::completed(int32_t id, std::string_view name, double printed_value) {
  print_whole(progress_line(id, name, label_, printed_value));
}

void ConsoleLines::hold() { flockfile(stdout); }

void ConsoleLines::release() { funlockfile(stdout); }
