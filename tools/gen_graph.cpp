// gen_graph: writes a synthetic film collaboration graph (Attori.txt,
// FilmFiltrati.txt, Relazioni.txt) shaped like real cast data: heavy-tailed
// cast sizes and careers, one giant component, a few small islands and some
// actors without films.
//
// Output depends only on the options. The graph itself depends only on
// --actors, --films, --relations and --seed; --repeats, --gaps and --mult12
// change identifiers and duplicate lines but never who plays in which film,
// so runs that differ only in those options describe the same graph.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "synthetic/cast_graph.h"
#include "synthetic/command_line.h"
#include "synthetic/names.h"
#include "synthetic/random.h"

namespace {

using namespace synthetic;

struct Options {
  std::string out;
  std::int64_t actors = 5000;
  std::int64_t films = -1;  // default: actors / 4
  std::int64_t relations = -1;  // default: 4 * actors
  std::uint64_t seed = 1;
  double repeats = 0.0;
  double gaps = 0.0;
  bool mult12 = false;
};

void print_usage(std::FILE* to) {
  std::fputs(
      "usage: gen_graph --out DIR [--actors N=5000] [--films M=N/4] "
      "[--relations R=4*N] [--seed S=1] [--repeats FRACTION=0] "
      "[--gaps FRACTION=0] [--mult12]\n",
      to);
}

bool is_fraction(double f, bool allow_one) { return f >= 0.0 && (allow_one ? f <= 1.0 : f < 1.0); }

// Empty when the option is taken, else why not.
std::string apply_option(Options& o, std::string_view name, std::string_view value) {
  const auto refused = [&](const char* wanted) {
    return std::string(name) + " takes " + wanted + ", not " + std::string(value);
  };
  if (name == "--out") return (o.out = value).empty() ? "--out takes a folder" : "";
  if (name == "--actors")
    return parse_number(value, o.actors) && o.actors >= 1 ? "" : refused("a whole number from 1 up");
  if (name == "--films") return parse_number(value, o.films) && o.films >= 1 ? "" : refused("a whole number from 1 up");
  if (name == "--relations") {
    return parse_number(value, o.relations) && o.relations >= 0 ? "" : refused("a whole number from 0 up");
  }
  if (name == "--seed") return parse_number(value, o.seed) ? "" : refused("a whole number");
  if (name == "--repeats") {
    return parse_number(value, o.repeats) && is_fraction(o.repeats, true) ? "" : refused("a fraction from 0 to 1");
  }
  if (name == "--gaps") {
    return parse_number(value, o.gaps) && is_fraction(o.gaps, false) ? "" : refused("a fraction from 0 to below 1");
  }
  return "unknown option " + std::string(name);
}

// Accepts "--name value" and "--name=value". The reason goes to standard error before the usage.
std::optional<Options> parse_options(int argc, char** argv) {
  Options o;
  std::string reason = why_refused(argc, argv, {"--mult12"}, [&](std::string_view name, std::string_view value) {
    if (name != "--mult12") return apply_option(o, name, value);
    o.mult12 = true;
    return std::string();
  });
  if (reason.empty() && o.out.empty()) reason = "--out DIR is required";
  if (!reason.empty()) {
    std::fprintf(stderr, "gen_graph: %s\n", reason.c_str());
    return std::nullopt;
  }
  if (o.films < 0) o.films = std::max<std::int64_t>(1, o.actors / 4);
  if (o.relations < 0) o.relations = 4 * o.actors;
  return o;
}

// Stream 1 is the cast graph's.
enum Stream : std::uint64_t { kOrderStream = 2, kIdStream, kRepeatStream, kNameStream };
// Identifiers ascending from 0, each value skipped with probability `gaps`.
std::vector<std::int32_t> make_ids(std::int64_t count, double gaps, std::int64_t step, Rng& rng) {
  std::vector<std::int32_t> ids(static_cast<std::size_t>(count));
  std::int64_t value = 0;
  for (auto& id : ids) {
    while (rng.chance(gaps)) ++value;
    if (value * step > std::numeric_limits<std::int32_t>::max()) {
      std::fputs("gen_graph: identifiers do not fit in 32 bits; use fewer actors/films or smaller gaps\n", stderr);
      std::exit(1);
    }
    id = static_cast<std::int32_t>(value * step);
    ++value;
  }
  return ids;
}

class BufferedFile {
 public:
  explicit BufferedFile(const std::filesystem::path& path) : path_(path), file_(std::fopen(path.c_str(), "wb")) {
    if (!file_) fail();
    buffer_.reserve(kFlushAt + 256);
  }
  ~BufferedFile() { close(); }
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  void put(std::string_view text) {
    buffer_ += text;
    flush_if_full();
  }

  void put(std::int64_t number) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    put(std::string_view(digits, end - digits));
  }

  void close() {
    if (!file_) return;
    flush();
    if (std::fclose(file_) != 0) fail();
    file_ = nullptr;
  }

 private:
  static constexpr std::size_t kFlushAt = 1 << 20;

  void flush_if_full() {
    if (buffer_.size() >= kFlushAt) flush();
  }
  void flush() {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) fail();
    buffer_.clear();
  }
  [[noreturn]] void fail() const {
    std::fprintf(stderr, "gen_graph: cannot write %s\n", path_.string().c_str());
    std::exit(1);
  }

  std::filesystem::path path_;
  std::FILE* file_;
  std::string buffer_;
};

void write_named(const std::filesystem::path& path, const std::vector<std::int32_t>& ids, std::uint64_t salt) {
  BufferedFile out(path);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    out.put(ids[i]);
    out.put("\t");
    out.put(make_name(i, salt));
    out.put("\n");
  }
}

struct Relation {
  std::int32_t film;
  std::int32_t actor;
};

// Films in random order, each with its cast in casting order.
std::vector<Relation> relation_lines(const Graph& g, const std::vector<std::int32_t>& film_ids,
                                     const std::vector<std::int32_t>& actor_ids, Rng& rng) {
  std::vector<Relation> lines;
  for (int f : shuffled_indices(static_cast<std::int64_t>(g.casts.size()), rng))
    for (int a : g.casts[f]) lines.push_back({film_ids[f], actor_ids[a]});
  return lines;
}

// Copies of about `fraction` of the lines, each placed somewhere after its
// original.
std::vector<Relation> with_repeats(const std::vector<Relation>& lines, double fraction, Rng& rng) {
  struct Copy {
    std::size_t before;  // insert ahead of this original line (size() = at the end)
    Relation line;
  };
  std::vector<Copy> copies;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (rng.chance(fraction)) copies.push_back({i + 1 + rng.below(lines.size() - i), lines[i]});
  std::stable_sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.before < b.before; });

  std::vector<Relation> result;
  result.reserve(lines.size() + copies.size());
  auto copy = copies.begin();
  for (std::size_t i = 0; i <= lines.size(); ++i) {
    for (; copy != copies.end() && copy->before == i; ++copy) result.push_back(copy->line);
    if (i < lines.size()) result.push_back(lines[i]);
  }
  return result;
}

void write_relations(const std::filesystem::path& path, const std::vector<Relation>& lines) {
  BufferedFile out(path);
  for (const Relation& r : lines) {
    out.put(r.film);
    out.put("\t");
    out.put(r.actor);
    out.put("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = options_or_exit(argc, argv, parse_options, print_usage);
  const auto started = std::chrono::steady_clock::now();
  create_folder_or_exit("gen_graph", o.out);

  Rng id_rng(o.seed, kIdStream);
  const auto actor_ids = make_ids(o.actors, o.gaps, o.mult12 ? 12 : 1, id_rng);
  const auto film_ids = make_ids(o.films, o.gaps, 1, id_rng);
  const Graph graph = generate_graph({o.actors, o.films, o.relations, o.seed});
  Rng order_rng(o.seed, kOrderStream);
  Rng repeat_rng(o.seed, kRepeatStream);
  const auto lines = with_repeats(relation_lines(graph, film_ids, actor_ids, order_rng), o.repeats, repeat_rng);

  const std::filesystem::path dir(o.out);
  const std::uint64_t name_salt = Rng(o.seed, kNameStream).next();
  write_named(dir / "Attori.txt", actor_ids, name_salt);
  write_named(dir / "FilmFiltrati.txt", film_ids, name_salt + 1);  // so film k is not spelled like actor k
  write_relations(dir / "Relazioni.txt", lines);

  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
  std::printf("%lld actors, %lld films, %zu relation lines, %.2f seconds\n", static_cast<long long>(o.actors),
              static_cast<long long>(o.films), lines.size(), elapsed.count());
  return 0;
}
