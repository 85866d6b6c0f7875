/*
 * Gathers facts about one data file while its lines go by, then turns them into messages for the
 * user. The reading loop calls first_line once, then line_ending_in_cr and line_without_tab for
 * the lines they concern, and these only update counters and flags. finish comes last, because it
 * weighs those counters against the reader's final state and the line total, and appends the notes
 * to the vector given to the constructor. The path and that vector are held by reference, so both
 * must outlive the object.
 */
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
  // The byte tested is the first one left out: while it is a continuation byte, the cut falls
  // inside a character. With a two-byte character at offsets 59 and 60, the start shrinks from 60
  // bytes to 59 and the whole character goes.
  if (start.size() < line.size()) {
    while (!start.empty() && (static_cast<unsigned char>(line[start.size()]) & 0xC0) == 0x80) start.remove_suffix(1);
  }
  std::string text = "\"";
  for (const char c : start) {
    // Unsigned, because where char is signed the bytes of UTF-8 text from 0x80 up would be
    // negative and pass for control bytes.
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

// A file of the folder whose name differs from path's only in case, as
// "; FOLDER has NAME: names are case-sensitive", or nothing.
std::string other_case(const std::string& path) {
  const fs::path wanted(path);
  const auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
  };
  std::error_code error;
  const fs::path folder = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
  // A folder that cannot be opened or read on sets error and ends the loop, so the note just lacks
  // this hint.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name != wanted.filename().string() && lower(name) == lower(wanted.filename().string())) {
      return "; " + folder.string() + " has " + name + ": the names are case-sensitive";
    }
  }
  return "";
}

// The folder of the run and the file the kernel was asked for, links resolved
// as far as they exist.
std::string where_looked(const std::string& path) {
  std::error_code error;
  const fs::path folder = fs::current_path(error);
  if (error) return "";
  // When path is absolute, folder / path is path alone.
  const fs::path looked_for = fs::weakly_canonical(folder / path, error);
  return ": looked for " + (error ? (folder / path).string() : looked_for.string()) + " from the working folder " +
         folder.string();
}

}  // namespace

FileNotes::FileNotes(const std::string& path, std::vector<std::string>& into) : path_(path), notes_(into) {}

void FileNotes::first_line(std::string_view line) {
  first_line_crs_ = std::count(line.begin(), line.end(), '\r');
  first_line_ends_in_cr_ = !line.empty() && line.back() == '\r';
  byte_order_mark_ = line.starts_with("\xEF\xBB\xBF");
}

void FileNotes::line_ending_in_cr() { ++lines_ending_in_cr_; }

void FileNotes::line_without_tab(int64_t number, std::string_view line) {
  // Only the first such line is kept as an example, and as a copy, since the reader's view ends at
  // its next call.
  if (lines_without_tab_++ == 0) {
    first_without_tab_ = number;
    first_without_tab_text_ = shown(line);
  }
}

// A CR before the only LF is a Windows line end, not an old Mac one.
int64_t FileNotes::line_breaking_crs(const LineReader& reader) const {
  // Meaningful only when the file is a single line, as the reader's flag is about the last line.
  // "a\rb\r\n" gives 2 - 1 = 1, "a\r\n" gives 0 and "a\r" without LF gives 1.
  return first_line_crs_ - (!reader.last_line_unended() && first_line_ends_in_cr_ ? 1 : 0);
}

void FileNotes::finish(const LineReader& reader, int64_t lines) {
  // At most one note comes from this chain, and its order matters: a missing file also has 0
  // lines, and a lone line "a\rb\r\n" also counts as ending in CR.
  if (reader.missing() != 0) {
    const char* why = reader.missing() == ENOTDIR ? " (a part of the path is not a folder)" : "";
    notes_.push_back(path_ + ": not found" + why + where_looked(path_) + "; read as empty" + other_case(path_));
  } else if (lines == 0 && reader.error() == 0) {
    notes_.push_back(path_ + ": empty");
  } else if (const int64_t crs = line_breaking_crs(reader); lines == 1 && crs > 0) {
    notes_.push_back(path_ + (reader.last_line_unended() ? ": no LF but " : ": one LF, at the end, but ") +
                     count_of(crs, "CR") + ", so the whole file is one line; lines must end in LF");
  } else if (lines_ending_in_cr_ > 0) {
    notes_.push_back(path_ + ": " + count_of(lines_ending_in_cr_, "line") +
                     (lines_ending_in_cr_ == 1 ? " ends" : " end") +
                     " in CR LF (Windows line ends): the CR stays part of the line, at the end of its name or title; "
                     "lines must end in LF alone");
  }
  // Independent of the chain above, as is the TAB note below, so one file can get several notes.
  if (byte_order_mark_) {
    notes_.push_back(path_ +
                     ": starts with a UTF-8 byte-order mark, which is not part of a number, so line 1 could not be "
                     "read; save the file without it");
  }
  if (lines_without_tab_ > 0) {
    const bool one = lines_without_tab_ == 1;
    notes_.push_back(path_ + ": " + count_of(lines_without_tab_, "line") + " without a TAB, " +
                     (one ? "taken whole for both fields (line " : "each taken whole for both fields (first: line ") +
                     std::to_string(first_without_tab_) + ", " + first_without_tab_text_ +
                     "); fields must be split by a TAB");
  }
}
