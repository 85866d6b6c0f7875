// One IMDb file read through: its columns found by their header names, its
// rows parsed in chunks on worker threads, a progress line meanwhile.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "byte_source.h"
#include "progress_line.h"
#include "row_chunks.h"
#include "tsv.h"

// parse(splitter, rows) on every chunk; each result has a `tally` whose
// `rows` counts the rows of its chunk. The results in file order.
template <class Parse>
auto read_table(const std::filesystem::path& path, std::span<const std::string_view> columns, Parse parse) {
  const auto source = open_source(path);
  ChunkReader reader(*source);
  const std::string header = reader.header();
  const RowSplitter splitter = [&] {
    try {
      return RowSplitter(header, columns);
    } catch (const std::runtime_error& error) {
      throw FileError(path, error.what());
    }
  }();
  ProgressLine progress(path.filename().string(), *source);
  return parse_in_chunks(reader, [&](std::string_view rows) {
    auto result = parse(splitter, rows);
    progress.add_rows(result.tally.rows);
    return result;
  });
}
