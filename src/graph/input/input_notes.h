// Notes on a data file for the mistakes that otherwise pass in silence: a
// file that is not where the program looks for it (or is there under another
// case), an empty file, line ends of CRs alone or of CR LF, a byte-order mark,
// and fields separated by something else than a TAB. They are shown on
// standard error and change nothing that is read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graph/input/line_reader.h"

class FileNotes {
 public:
  // The notes are appended to into.
  FileNotes(const std::string& path, std::vector<std::string>& into);

  void first_line(std::string_view line);
  void line_ending_in_cr();
  // A line read with the whole line as both of its fields.
  void line_without_tab(int64_t number, std::string_view line);
  // Once reader has handed out its last line, of `lines` in all.
  void finish(const LineReader& reader, int64_t lines);

 private:
  const std::string& path_;
  std::vector<std::string>& notes_;
  int64_t line_breaking_crs(const LineReader& reader) const;

  int64_t first_line_crs_ = 0;
  bool first_line_ends_in_cr_ = false;
  bool byte_order_mark_ = false;
  int64_t lines_ending_in_cr_ = 0;
  int64_t lines_without_tab_ = 0;
  int64_t first_without_tab_ = 0;
  std::string first_without_tab_text_;
};
