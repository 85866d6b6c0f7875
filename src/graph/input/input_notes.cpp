#include "graph/input/input_notes.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr size_t kShownBytes = 60;

std::string count_of(int64_t count, const char* thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// The start of a line as it can be shown on a terminal: control bytes
// escaped, at most kShownBytes of it, never cut inside a UTF-8 sequence.
std::string shown(std::string_view line) {
  std::string_view start = line.substr(0, kShownBytes);
  if (start.size() < line.size()) {
    while (!start.empty() && (static_cast<unsigned char>(line[start.size()]) & 0xC0) == 0x80) start.remove_suffix(1);
  }
  std::string text = "\"";
  for (const char c : start) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '\r') {
      text += "\\r";
    } else if (byte < 0x20 || byte == 0x7F) {
      constexpr char kHex[] = "0123456789abcdef";
      text += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
    } else {
      text += c;
    }
  }
  text += '"';
  return start.size() < line.size() ? text + "..." : text;
}

// The folder of the run and the file the kernel was asked for, links resolved
// as far as they exist.
std::string where_looked(const std::string& path) {
  std::error_code error;
  const fs::path folder = fs::current_path(error);
  if (error) return "";
  const fs::path looked_for = fs::weakly_canonical(folder / path, error);
  return ": looked for " + (error ? (folder / path).string() : looked_for.string()) + " from the working folder " +
         folder.string();
}

}  // namespace

FileNotes::FileNotes(const std::string& path, std::vector<std::string>& into) : path_(path), notes_(into) {}

void FileNotes::first_line(std::string_view line) {
  first_line_crs_ = std::count(line.begin(), line.end(), '\r');
  first_line_ends_in_cr_ = !line.empty() && line.back() == '\r';
}

void FileNotes::line_without_tab(int64_t number, std::string_view line) {
  if (lines_without_tab_++ == 0) {
    first_without_tab_ = number;
    first_without_tab_text_ = shown(line);
  }
}

// A CR before the only LF is a Windows line end, not an old Mac one.
int64_t FileNotes::line_breaking_crs(const LineReader& reader) const {
  return first_line_crs_ - (!reader.last_line_unended() && first_line_ends_in_cr_ ? 1 : 0);
}

void FileNotes::finish(const LineReader& reader, int64_t lines) {
  if (reader.missing() != 0) {
    const char* why = reader.missing() == ENOTDIR ? " (a part of the path is not a folder)" : "";
    notes_.push_back(path_ + ": not found" + why + where_looked(path_) + "; read as empty");
  } else if (lines == 0 && reader.error() == 0) {
    notes_.push_back(path_ + ": empty");
  } else if (const int64_t crs = line_breaking_crs(reader); lines == 1 && crs > 0) {
    notes_.push_back(path_ + (reader.last_line_unended() ? ": no LF but " : ": one LF, at the end, but ") +
                     count_of(crs, "CR") + ", so the whole file is one line; lines must end in LF");
  }
  if (lines_without_tab_ > 0) {
    const bool one = lines_without_tab_ == 1;
    notes_.push_back(path_ + ": " + count_of(lines_without_tab_, "line") + " without a TAB, " +
                     (one ? "taken whole for both fields (line " : "each taken whole for both fields (first: line ") +
                     std::to_string(first_without_tab_) + ", " + first_without_tab_text_ +
                     "); fields must be split by a TAB");
  }
}
