// The line a run ends with on a terminal whose console went elsewhere: the
// result files written, and how long the run took.
#pragma once

#include <array>
#include <chrono>
#include <string>

// For whoever watches at a terminal a run whose console went elsewhere (or
// was quiet): what the run leaves behind, and how long it took. A console
// shown whole on the terminal says it already, and gets nothing extra.
void tell_what_was_written(const std::string& prefix, bool quiet, const std::array<bool, 2>& written_files,
                           std::chrono::steady_clock::time_point started);
