// Reads a text file in large blocks and hands out its lines without copying.
// Lines end at a line feed (a carriage return stays in the line); a last line
// without a line feed still counts. A missing file reads as empty (and why it
// was not found is kept in missing()); any other failure to open or read ends
// the lines and is kept in error().
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class LineReader {
 public:
  explicit LineReader(const std::string& path);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line, valid until the following call; false once the file is done.
  bool next(std::string_view& line);

  // The errno of a failed open or read, or 0 when the file was missing or read whole.
  int error() const { return error_; }
  // The errno that made the file count as missing (not found), or 0.
  int missing() const { return missing_; }
  // Whether the last line handed out had no line feed after it.
  bool last_line_unended() const { return last_line_unended_; }

 private:
  bool refill();

  std::FILE* file_;
  std::vector<char> buffer_;
  size_t begin_ = 0;  // first byte not yet handed out
  size_t end_ = 0;  // one past the last byte read
  bool at_end_ = false;
  bool last_line_unended_ = false;
  int error_ = 0;
  int missing_ = 0;
};
