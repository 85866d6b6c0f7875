// gen_imdb: writes a synthetic set of IMDb's non-commercial datasets in their
// own format (title.basics, title.episode, title.principals and name.basics,
// gzipped TSV with the real columns) at any size up to the real one, for
// trying imdb_to_graph and for its benchmark.
//
// The shape follows IMDb's: most titles are TV episodes, each of a series;
// about 6% are movies; principals rows are mostly crew, actors and actresses
// a minority; most names are credited as crew or nowhere. Output depends only
// on the options.

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "synthetic/command_line.h"
#include "synthetic/imdb_catalogue.h"
#include "synthetic/imdb_rows.h"

namespace {

using synthetic::parse_number;
using synthetic::why_refused;

struct Options {
  std::string out;
  synthetic::ImdbSize size{20000, -1, 1};  // names default: 14 for every 11 titles, as in IMDb
};

void print_usage(std::FILE* to) {
  std::fputs(
      "usage: gen_imdb --out DIR [--titles N=20000] [--names M=14*N/11] [--seed S=1]\n"
      "(IMDb's own size: --titles 11000000 --names 14000000)\n",
      to);
}

// Empty when the option is taken, else why not.
std::string apply_option(Options& o, std::string_view name, std::string_view value) {
  constexpr std::int64_t kMost = 100'000'000;
  const auto count = [&](std::int64_t& to) -> std::string {
    if (parse_number(value, to) && to >= 1 && to <= kMost) return "";
    return std::string(name) + " takes a whole number from 1 to " + std::to_string(kMost) + ", not " +
           std::string(value);
  };
  if (name == "--out") return (o.out = value).empty() ? "--out takes a folder" : "";
  if (name == "--titles") return count(o.size.titles);
  if (name == "--names") return count(o.size.names);
  if (name == "--seed")
    return parse_number(value, o.size.seed) ? "" : "--seed takes a whole number, not " + std::string(value);
  return "unknown option " + std::string(name);
}

// The reason goes to standard error before the usage.
std::optional<Options> parse_options(int argc, char** argv) {
  Options o;
  std::string reason = why_refused(
      argc, argv, {}, [&](std::string_view name, std::string_view value) { return apply_option(o, name, value); });
  if (reason.empty() && o.out.empty()) reason = "--out DIR is required";
  if (!reason.empty()) {
    std::fprintf(stderr, "gen_imdb: %s\n", reason.c_str());
    return std::nullopt;
  }
  if (o.size.names < 0) o.size.names = std::max<std::int64_t>(1, o.size.titles * 14 / 11);
  return o;
}

}  // namespace

void generate(const Options& options) {
  const auto started = std::chrono::steady_clock::now();
  const std::filesystem::path dir(options.out);
  synthetic::create_folder_or_exit("gen_imdb", dir);

  const synthetic::Catalogue catalogue = synthetic::make_catalogue(options.size);
  std::uint64_t principals = 0;
  std::exception_ptr principals_failure;
  {
    // The principals are most of the bytes: written beside the rest.
    std::jthread principals_writer([&] {
      try {
        principals = synthetic::write_title_principals(catalogue, dir / "title.principals.tsv.gz");
      } catch (...) {
        principals_failure = std::current_exception();
      }
    });
    synthetic::write_title_basics(catalogue, dir / "title.basics.tsv.gz");
    synthetic::write_title_episode(catalogue, dir / "title.episode.tsv.gz");
    synthetic::write_name_basics(catalogue, dir / "name.basics.tsv.gz");
  }
  if (principals_failure) std::rethrow_exception(principals_failure);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
  std::printf("%lld titles, %lld names, %llu principals rows, %.2f seconds\n",
              static_cast<long long>(options.size.titles), static_cast<long long>(options.size.names),
              static_cast<unsigned long long>(principals), elapsed.count());
}

int main(int argc, char** argv) {
  const Options options = synthetic::options_or_exit(argc, argv, parse_options, print_usage);
  try {
    generate(options);
  } catch (const std::bad_alloc&) {
    std::fputs("gen_imdb: out of memory\n", stderr);
    return 1;
  } catch (const std::system_error& error) {  // from starting a thread
    std::fprintf(stderr, "gen_imdb: could not start a thread: %s\n", error.code().message().c_str());
    return 1;
  }
  return 0;
}
