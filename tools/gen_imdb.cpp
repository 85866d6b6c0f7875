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
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "synthetic/imdb_catalogue.h"
#include "synthetic/imdb_rows.h"

namespace {

struct Options {
    std::string out;
    synthetic::ImdbSize size{20000, -1, 1};  // names default: 14 for every 11 titles, as in IMDb
};

void print_usage(std::FILE* to) {
    std::fputs("usage: gen_imdb --out DIR [--titles N=20000] [--names M=14*N/11] [--seed S=1]\n"
               "(IMDb's own size: --titles 11000000 --names 14000000)\n",
               to);
}

template <typename T>
bool parse_number(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Accepts "--name value" and "--name=value".
std::optional<Options> parse_options(int argc, char** argv) {
    Options o;
    constexpr std::int64_t kMost = 100'000'000;
    for (int i = 1; i < argc; ++i) {
        std::string_view name = argv[i], value;
        if (auto eq = name.find('='); eq != std::string_view::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            return std::nullopt;
        }
        bool ok = false;
        if (name == "--out") ok = !(o.out = value).empty();
        if (name == "--titles") ok = parse_number(value, o.size.titles) && o.size.titles >= 1 && o.size.titles <= kMost;
        if (name == "--names") ok = parse_number(value, o.size.names) && o.size.names >= 1 && o.size.names <= kMost;
        if (name == "--seed") ok = parse_number(value, o.size.seed);
        if (!ok) return std::nullopt;
    }
    if (o.out.empty()) return std::nullopt;
    if (o.size.names < 0) o.size.names = std::max<std::int64_t>(1, o.size.titles * 14 / 11);
    return o;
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
    const auto started = std::chrono::steady_clock::now();
    const std::filesystem::path dir(options->out);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "gen_imdb: cannot create %s: %s\n", options->out.c_str(), ec.message().c_str());
        return 1;
    }

    const synthetic::Catalogue catalogue = synthetic::make_catalogue(options->size);
    std::uint64_t principals = 0;
    {
        // The principals are most of the bytes: written beside the rest.
        std::jthread principals_writer(
            [&] { principals = synthetic::write_title_principals(catalogue, dir / "title.principals.tsv.gz"); });
        synthetic::write_title_basics(catalogue, dir / "title.basics.tsv.gz");
        synthetic::write_title_episode(catalogue, dir / "title.episode.tsv.gz");
        synthetic::write_name_basics(catalogue, dir / "name.basics.tsv.gz");
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    std::printf("%lld titles, %lld names, %llu principals rows, %.2f seconds\n",
                static_cast<long long>(options->size.titles), static_cast<long long>(options->size.names),
                static_cast<unsigned long long>(principals), elapsed.count());
    return 0;
}
