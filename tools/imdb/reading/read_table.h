// One IMDb file read through: its columns found by their header names, its
// rows parsed in chunks on worker threads, a progress line meanwhile.
#pragma once

#include <array>
#include <filesystem>
#include <span>
#include <string_view>

#include "output/progress_line.h"
#include "output/tally.h"
#include "reading/byte_source.h"
#include "reading/row_chunks.h"
#include "reading/tsv.h"

// on_row(fields, line) on every row of rows that has all the wanted fields,
// the N of them in the order asked for; counts the rows in tally, and those
// with too few fields.
template <std::size_t N, class OnRow>
void for_each_record(const RowSplitter& splitter, std::string_view rows, Tally& tally, OnRow on_row) {
  for_each_row(rows, [&](std::string_view row, uint64_t line) {
    ++tally.rows;
    std::array<std::string_view, N> fields;
    if (!splitter.split(row, fields)) return tally.add(Reason::too_few_fields, line);
    on_row(fields, line);
  });
}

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
