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

namespace {

// Shape parameters, tuned so that the co-appearance graph has one giant
// component with an average distance of about 4 steps, at any size.
constexpr double kIdleActorFraction = 0.03;  // actors with no film at all
constexpr int kActorsPerIsland = 250;        // one island per this many actors
constexpr int kFilmsPerIsland = 20;          // and at most one per this many films
constexpr double kActivityTail = 2.6;        // Pareto exponent of careers
constexpr double kMaxActivity = 40.0;        // the average actor weighs about 0.6
constexpr double kStarExponent = 1.3;        // how much more stars weigh in large films
constexpr double kStarCastHalf = 40.0;       // cast size at which half the slots go to stars
constexpr double kCastTail = 1.8;            // Pareto exponent of cast sizes
constexpr int kMaxCast = 500;
constexpr double kEraReach = 0.015;     // share of main actors on each side of a film's era
constexpr double kStarEraReach = 0.07;  // the same for stars
constexpr int kPickAttempts = 32;

struct Options {
    std::string out;
    std::int64_t actors = 5000;
    std::int64_t films = -1;      // default: actors / 4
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

template <typename T>
bool parse_number(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool is_fraction(double f, bool allow_one) { return f >= 0.0 && (allow_one ? f <= 1.0 : f < 1.0); }

bool apply_option(Options& o, std::string_view name, std::string_view value) {
    if (name == "--out") {
        o.out = std::string(value);
        return !o.out.empty();
    }
    if (name == "--actors") return parse_number(value, o.actors) && o.actors >= 1;
    if (name == "--films") return parse_number(value, o.films) && o.films >= 1;
    if (name == "--relations") return parse_number(value, o.relations) && o.relations >= 0;
    if (name == "--seed") return parse_number(value, o.seed);
    if (name == "--repeats") return parse_number(value, o.repeats) && is_fraction(o.repeats, true);
    if (name == "--gaps") return parse_number(value, o.gaps) && is_fraction(o.gaps, false);
    return false;
}

// Accepts "--name value" and "--name=value".
std::optional<Options> parse_options(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--mult12") {
            o.mult12 = true;
            continue;
        }
        std::string_view name = arg, value;
        if (auto eq = arg.find('='); eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            return std::nullopt;
        }
        if (!apply_option(o, name, value)) return std::nullopt;
    }
    if (o.out.empty()) return std::nullopt;
    if (o.films < 0) o.films = std::max<std::int64_t>(1, o.actors / 4);
    if (o.relations < 0) o.relations = 4 * o.actors;
    return o;
}

// xoshiro256** seeded through splitmix64: fixed output on every platform,
// unlike std:: distributions.
std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

class Rng {
public:
    // Different streams of one seed are independent, so each option can
    // consume its own randomness without disturbing the others.
    Rng(std::uint64_t seed, std::uint64_t stream) {
        std::uint64_t state = seed ^ (stream * 0xd1b54a32d192ed03ULL);
        for (auto& word : s_) word = splitmix64(state);
    }

    std::uint64_t next() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    bool chance(double p) { return uniform() < p; }

    // Uniform in [0, n); n is far below 2^53 here, so the bias is negligible.
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(uniform() * static_cast<double>(n)); }

    std::int64_t between(std::int64_t lo, std::int64_t hi) { return lo + static_cast<std::int64_t>(below(hi - lo + 1)); }

    // Pareto variate with minimum 1 and tail exponent alpha.
    double pareto(double alpha) { return std::pow(1.0 - uniform(), -1.0 / alpha); }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t s_[4];
};

enum Stream : std::uint64_t { kGraphStream = 1, kOrderStream, kIdStream, kRepeatStream, kNameStream };

// 0 .. n-1 in random order (our own Fisher-Yates: std::shuffle differs
// between standard libraries).
std::vector<int> shuffled_indices(std::int64_t n, Rng& rng) {
    std::vector<int> indices(static_cast<std::size_t>(n));
    std::iota(indices.begin(), indices.end(), 0);
    for (std::size_t i = indices.size(); i > 1; --i) std::swap(indices[i - 1], indices[rng.below(i)]);
    return indices;
}

// Picks an index in [lo, hi) with probability proportional to its weight.
class WeightedPicker {
public:
    explicit WeightedPicker(const std::vector<double>& weights) : cumulative_(weights.size() + 1, 0.0) {
        std::partial_sum(weights.begin(), weights.end(), cumulative_.begin() + 1);
    }

    std::size_t pick(Rng& rng, std::size_t lo, std::size_t hi) const {
        const double x = cumulative_[lo] + rng.uniform() * (cumulative_[hi] - cumulative_[lo]);
        auto it = std::upper_bound(cumulative_.begin() + lo + 1, cumulative_.begin() + hi + 1, x);
        return std::min<std::size_t>(it - cumulative_.begin() - 1, hi - 1);
    }

private:
    std::vector<double> cumulative_;  // cumulative_[i] = sum of the first i weights
};

using Cast = std::vector<int>;  // actor indices of one film

struct Graph {
    std::vector<Cast> casts;  // by film index
};

// Takes the next `count` entries from a shuffled pool.
std::vector<int> take(const std::vector<int>& pool, std::size_t& next, std::size_t count) {
    std::vector<int> taken(pool.begin() + next, pool.begin() + next + count);
    next += count;
    return taken;
}

// An island is a small troupe that only works together: its first film casts
// everybody, later ones the lead plus some of the others, so it stays one
// small connected component.
void add_island(Graph& g, const std::vector<int>& troupe, const std::vector<int>& films, Rng& rng) {
    g.casts[films[0]] = troupe;
    for (std::size_t f = 1; f < films.size(); ++f) {
        Cast& cast = g.casts[films[f]];
        cast.push_back(troupe[0]);
        for (std::size_t m = 1; m < troupe.size(); ++m)
            if (rng.chance(0.5)) cast.push_back(troupe[m]);
    }
}

// Cast size of the one film whose Pareto draw is `draw`, at the given scale.
// Sizes saturate smoothly towards `cap` rather than piling up at it.
std::int64_t cast_size(double draw, double scale, std::int64_t cap) {
    const double raw = scale * (draw - 1.0);
    return 1 + static_cast<std::int64_t>(raw / (1.0 + raw / static_cast<double>(cap)));
}

std::int64_t total_cast(const std::vector<double>& draws, double scale, std::int64_t cap) {
    std::int64_t total = 0;
    for (double d : draws) total += cast_size(d, scale, cap);
    return total;
}

// Heavy-tailed cast sizes, scaled so that they add up to about `target`.
std::vector<std::int64_t> cast_sizes(std::size_t films, std::int64_t target, std::int64_t cap, Rng& rng) {
    std::vector<double> draws(films);
    for (double& d : draws) d = rng.pareto(kCastTail);
    double lo = 0.0, hi = 1.0;
    while (hi < 1e12 && total_cast(draws, hi, cap) < target) hi *= 2;
    for (int step = 0; step < 60; ++step) {
        const double mid = (lo + hi) / 2;
        (total_cast(draws, mid, cap) < target ? lo : hi) = mid;
    }
    std::vector<std::int64_t> sizes(films);
    for (std::size_t f = 0; f < films; ++f) sizes[f] = cast_size(draws[f], hi, cap);
    return sizes;
}

// Main actors are lined up by era (their position in the main pool) and a
// film casts from the eras around its own, so collaborators cluster the way
// they do over decades of real cinema; stars reach further in time.
struct Era {
    std::size_t lo, hi;  // range of main actor positions
};

Era era_around(std::size_t centre, std::size_t reach, std::size_t actors) {
    return {centre > reach ? centre - reach : 0, std::min(actors, centre + reach + 1)};
}

// Shifted to start at zero, so most actors barely work beyond their debut,
// and capped, since even a star's career has room for only so many films.
std::vector<double> activity_weights(std::size_t actors, Rng& rng) {
    std::vector<double> weights(actors);
    for (double& w : weights) w = std::min(kMaxActivity, rng.pareto(kActivityTail) - 1.0);
    return weights;
}

std::vector<double> powered(std::vector<double> weights, double exponent) {
    for (double& w : weights) w = std::pow(w, exponent);
    return weights;
}

class MainCasting {
public:
    MainCasting(const std::vector<int>& actors, std::int64_t total_actors, Rng& rng)
        : actors_(actors), reach_(era_reach(kEraReach)), star_reach_(era_reach(kStarEraReach)),
          weights_(activity_weights(actors.size(), rng)), everyone_(weights_),
          stars_(powered(weights_, kStarExponent)), last_film_(total_actors, -1) {}

    std::int64_t max_cast() const {
        return std::clamp<std::int64_t>(static_cast<std::int64_t>(actors_.size()) / 4, 1, kMaxCast);
    }

    void cast(Graph& g, const std::vector<int>& films, const std::vector<std::int64_t>& sizes, Rng& rng) {
        std::vector<std::size_t> centres(films.size());
        for (auto& c : centres) c = rng.below(actors_.size());
        std::vector<Cast> debuts = assign_debuts(sizes, centres);
        for (std::size_t f = 0; f < films.size(); ++f) {
            Cast& cast = g.casts[films[f]];
            cast = std::move(debuts[f]);
            for (int actor : cast) last_film_[actor] = films[f];
            fill(cast, films[f], sizes[f], centres[f], rng);
        }
    }

private:
    std::size_t era_reach(double fraction) const {
        return std::max<std::size_t>(1, static_cast<std::size_t>(fraction * static_cast<double>(actors_.size())));
    }

    // Every main actor debuts in one slot of a film of their own era, so none
    // ends up without a film.
    std::vector<Cast> assign_debuts(const std::vector<std::int64_t>& sizes, const std::vector<std::size_t>& centres) const {
        std::vector<int> by_era(sizes.size());
        std::iota(by_era.begin(), by_era.end(), 0);
        std::stable_sort(by_era.begin(), by_era.end(), [&](int a, int b) { return centres[a] < centres[b]; });
        std::vector<int> slot_film;
        for (int f : by_era) slot_film.insert(slot_film.end(), sizes[f], f);

        std::vector<Cast> debuts(sizes.size());
        const std::size_t slots = slot_film.size(), actors = actors_.size(), count = std::min(slots, actors);
        for (std::size_t i = 0; i < count; ++i) debuts[slot_film[i * slots / count]].push_back(actors_[i * actors / count]);
        return debuts;
    }

    // Remaining slots go by activity; the larger the film, the more of them
    // go to stars.
    void fill(Cast& cast, int film, std::int64_t size, std::size_t centre, Rng& rng) {
        const double star_share = static_cast<double>(size) / (static_cast<double>(size) + kStarCastHalf);
        // A big production needs a wider range of eras to find its cast.
        const std::size_t wanted = static_cast<std::size_t>(size);
        const Era era = era_around(centre, std::max(reach_, wanted), actors_.size());
        const Era star_era = era_around(centre, std::max(star_reach_, wanted), actors_.size());
        while (static_cast<std::int64_t>(cast.size()) < size) {
            const bool star = rng.chance(star_share);
            const int actor = pick_new_actor(star ? stars_ : everyone_, star ? star_era : era, film, rng);
            if (actor < 0) return;
            cast.push_back(actor);
        }
    }

    // An actor not yet in `film`, or -1 when the picks keep hitting actors
    // already cast.
    int pick_new_actor(const WeightedPicker& picker, Era era, int film, Rng& rng) {
        for (int attempt = 0; attempt < kPickAttempts; ++attempt) {
            const int actor = actors_[picker.pick(rng, era.lo, era.hi)];
            if (last_film_[actor] != film) {
                last_film_[actor] = film;
                return actor;
            }
        }
        return -1;
    }

    const std::vector<int>& actors_;
    std::size_t reach_;
    std::size_t star_reach_;
    std::vector<double> weights_;
    WeightedPicker everyone_;
    WeightedPicker stars_;
    std::vector<int> last_film_;
};

Graph generate_graph(const Options& o) {
    Rng rng(o.seed, kGraphStream);
    Graph g;
    g.casts.resize(o.films);
    const std::vector<int> actor_pool = shuffled_indices(o.actors, rng);
    const std::vector<int> film_pool = shuffled_indices(o.films, rng);
    std::size_t next_actor = static_cast<std::size_t>(std::llround(kIdleActorFraction * o.actors));
    std::size_t next_film = 0;

    const std::int64_t islands = std::min(o.actors / kActorsPerIsland, o.films / kFilmsPerIsland);
    std::int64_t island_relations = 0;
    for (std::int64_t i = 0; i < islands; ++i) {
        const auto troupe = take(actor_pool, next_actor, rng.between(2, 8));
        const auto films = take(film_pool, next_film, rng.between(1, 3));
        add_island(g, troupe, films, rng);
        for (int f : films) island_relations += static_cast<std::int64_t>(g.casts[f].size());
    }

    const std::vector<int> main_actors(actor_pool.begin() + next_actor, actor_pool.end());
    const std::vector<int> main_films(film_pool.begin() + next_film, film_pool.end());
    if (main_actors.empty() || main_films.empty()) return g;
    MainCasting casting(main_actors, o.actors, rng);
    const auto sizes = cast_sizes(main_films.size(), o.relations - island_relations, casting.max_cast(), rng);
    casting.cast(g, main_films, sizes, rng);
    return g;
}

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

// Pronounceable, deterministic and unique: a random first word followed by a
// word that spells the index in syllables.
constexpr std::string_view kConsonants = "bdfgklmnprstvz";
constexpr std::string_view kVowels = "aeiou";
constexpr std::size_t kSyllables = kConsonants.size() * kVowels.size();

void append_syllable(std::string& word, std::size_t syllable) {
    word += kConsonants[syllable / kVowels.size()];
    word += kVowels[syllable % kVowels.size()];
}

void capitalize_last_word(std::string& text, std::size_t start) { text[start] = static_cast<char>(text[start] - 'a' + 'A'); }

std::string make_name(std::uint64_t index, std::uint64_t salt) {
    std::uint64_t state = index * 0x9e3779b97f4a7c15ULL + salt;
    std::uint64_t bits = splitmix64(state);
    std::string name;
    const std::size_t first_length = 2 + bits % 2;
    bits /= 2;
    for (std::size_t s = 0; s < first_length; ++s, bits /= kSyllables) append_syllable(name, bits % kSyllables);
    capitalize_last_word(name, 0);
    name += ' ';
    const std::size_t start = name.size();
    // Chaining each digit (times 23, coprime to the syllable count) to the
    // previous syllable keeps the spelling reversible while making
    // neighbouring indices look unrelated.
    std::uint64_t rest = index;
    std::size_t syllable = salt % kSyllables;
    for (int s = 0; s < 2 || rest > 0; ++s, rest /= kSyllables) {
        syllable = (23 * (rest % kSyllables) + 31 * syllable + 17) % kSyllables;
        append_syllable(name, syllable);
    }
    capitalize_last_word(name, start);
    return name;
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
        if (rng.chance(fraction))
            copies.push_back({i + 1 + rng.below(lines.size() - i), lines[i]});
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
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        print_usage(stdout);
        return 0;
    }
    const std::optional<Options> options = parse_options(argc, argv);
    if (!options) {
        print_usage(stderr);
        return 1;
    }
    const Options& o = *options;
    const auto started = std::chrono::steady_clock::now();

    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    if (ec) {
        std::fprintf(stderr, "gen_graph: cannot create %s: %s\n", o.out.c_str(), ec.message().c_str());
        return 1;
    }

    Rng id_rng(o.seed, kIdStream);
    const auto actor_ids = make_ids(o.actors, o.gaps, o.mult12 ? 12 : 1, id_rng);
    const auto film_ids = make_ids(o.films, o.gaps, 1, id_rng);
    const Graph graph = generate_graph(o);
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
