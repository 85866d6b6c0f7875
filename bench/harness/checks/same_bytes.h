// Byte-for-byte comparison of two result files.
#pragma once

#include <optional>
#include <string>

// Nothing when both files exist and hold the same bytes, else why not.
std::optional<std::string> bytes_differ(const std::string& a, const std::string& b);
