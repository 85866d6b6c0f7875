/*
 * Keeps the fuzz targets' files in one folder per process and turns the reference checks into
 * traps. Every path is built on scratch_dir(), whose first call makes the folder; a check passes
 * when its mismatch text is empty.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "reference_checks.h"

namespace fs = std::filesystem;

namespace {

void remove_scratch_dir() {
  // With an error code remove_all reports failure without throwing; an exception leaving an exit
  // handler would end in std::terminate.
  std::error_code ignored;
  fs::remove_all(scratch_dir(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  require(std::freopen("/dev/null", "w", stdout) != nullptr);
  return 0;
}

const std::string& scratch_dir() {
  static const std::string dir = [] {
    // mkdtemp writes the final name over the X's, so the string has to be modifiable.
    std::string pattern = (fs::temp_directory_path() / "actors_graph_fuzz_XXXXXX").string();
    require(mkdtemp(pattern.data()) != nullptr);
    return pattern;
  }();
  // Registered after dir is constructed, so at exit the handler runs before dir is destroyed and
  // can still read the path.
  static const bool removed_at_exit = std::atexit(remove_scratch_dir) == 0;
  require(removed_at_exit);
  return dir;
}

std::string write_scratch(const std::string& name, std::string_view bytes) {
  const std::string path = scratch_dir() + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  require(static_cast<bool>(out));
  return path;
}

std::string read_scratch(const std::string& name) {
  std::ifstream in(scratch_dir() + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void check_store() { require(store_mismatch().empty()); }

void check_ranking(const Ranking& ranking, const Ranking& all_scores, uint64_t k, Order order,
                   const std::string& path) {
  require(top_k_mismatch(ranking, all_scores, k, order).empty());
  std::ifstream file(path, std::ios::binary);
  // Counts newline bytes, so a last line without one is missed. A file that cannot be opened
  // counts 0 and passes only for an empty ranking.
  const auto lines = std::count(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>(), '\n');
  require(static_cast<size_t>(lines) == ranking.size());
}
