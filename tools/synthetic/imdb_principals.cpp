// title.principals: for each title its cast first, then its crew. A title
// that is not an episode has the cast of the cast graph; an episode most of
// its series' cast, a guest or two, and mostly its series' directors and
// writers.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "imdb_fields.h"
#include "imdb_rows.h"
#include "names.h"

namespace synthetic {

namespace {

constexpr double kUnknownNameChance = 2e-6;  // a row naming nobody in name.basics
constexpr double kStayInEpisode = 0.6;  // chance that a series regular is in an episode
constexpr double kAnotherGuest = 0.6;
constexpr double kArchiveFootage = 0.01;
constexpr double kSeriesCrewShare = 0.85;  // of an episode's directors and writers

struct CrewSlot {
  std::string_view category;
  std::array<double, 3> chances;  // of a first, second and third of them
  bool series_crew;  // in an episode, mostly one of the series' own
};

// The order here is the order of the crew rows. Each chance is tried only if the one before it
// succeeded: 0.92 of films get a director and 0.1 of those a second, so about 9 in 100 have two. A
// zero ends the slot.
constexpr std::array<CrewSlot, 8> kFilmCrew = {{
    {"director", {0.92, 0.1, 0}, true},
    {"writer", {0.75, 0.45, 0.15}, true},
    {"producer", {0.6, 0.3, 0}, false},
    {"composer", {0.45, 0, 0}, false},
    {"cinematographer", {0.4, 0, 0}, false},
    {"editor", {0.4, 0, 0}, false},
    {"production_designer", {0.12, 0, 0}, false},
    {"casting_director", {0.1, 0, 0}, false},
}};
constexpr std::array<CrewSlot, 6> kEpisodeCrew = {{
    {"director", {0.95, 0, 0}, true},
    {"writer", {0.8, 0.5, 0.2}, true},
    {"producer", {0.5, 0.2, 0}, false},
    {"composer", {0.3, 0, 0}, false},
    {"cinematographer", {0.3, 0, 0}, false},
    {"editor", {0.45, 0, 0}, false},
}};

constexpr std::array<std::string_view, 5> kWriterJobs = {"\\N", "screenplay", "written by", "novel", "story"};
constexpr std::array<std::string_view, 3> kProducerJobs = {"producer", "executive producer", "co-producer"};

// Draws from the generator only for writers and producers. A writer's job is still missing one
// time in five, through the first entry of its table.
std::string_view job_of(std::string_view category, Rng& rng) {
  if (category == "writer") return kWriterJobs[rng.below(kWriterJobs.size())];
  if (category == "producer") return kProducerJobs[rng.below(kProducerJobs.size())];
  return kMissing;
}

// Writes the rows title by title, keeping the file, the row count and the current title's ordering
// between calls. Each title draws its cast and crew from its own stream, so extra draws for one
// title do not shift those of the next. The unknown-name generator is the exception: it runs on
// through the whole file.
class PrincipalsWriter {
 public:
  // The ids ascend, so the last one plus 1 is beyond every name; there must be at least one name.
  // The weights must run parallel to the crew list, because an index picked from them is used in
  // it.
  PrincipalsWriter(const Catalogue& c, const std::filesystem::path& path)
      : c_(c), out_(path), crew_picker_(c.crew_weights), beyond_names_(c.name_ids.back() + 1) {
    out_.put("tconst\tordering\tnconst\tcategory\tjob\tcharacters\n");
  }

  void write_title(std::size_t title) {
    Rng rng(c_.seed, kPrincipalsStream + title);
    // write_row increments before it writes, so each title's rows count from 1.
    ordering_ = 0;
    const TitleFacts& t = c_.titles[title];
    if (t.kind == TitleKind::episode) {
      write_episode_cast(title, rng);
      write_crew(title, kEpisodeCrew, rng);
    } else {
      for (int actor : c_.casts.casts[t.film]) write_performer(title, c_.performers[actor], rng);
      write_crew(title, kFilmCrew, rng);
    }
  }

  std::uint64_t close() {
    out_.close();
    return rows_;
  }

 private:
  void write_episode_cast(std::size_t title, Rng& rng) {
    // An episode's own film is -1, so the cast is found through its series, which must be a title
    // with a film.
    const auto& regulars = c_.casts.casts[c_.titles[c_.titles[title].series].film];
    for (int actor : regulars)
      if (rng.chance(kStayInEpisode)) write_performer(title, c_.performers[actor], rng);
    // Runs until the first failure, 1.5 rounds on average. A round that lands on an empty cast
    // adds nobody.
    while (rng.chance(kAnotherGuest)) {
      const auto& cast = c_.casts.casts[rng.below(c_.casts.casts.size())];
      if (!cast.empty()) write_performer(title, c_.performers[cast[rng.below(cast.size())]], rng);
    }
  }

  template <std::size_t N>
  void write_crew(std::size_t title, const std::array<CrewSlot, N>& slots, Rng& rng) {
    const int series = c_.titles[title].series;
    for (const CrewSlot& slot : slots) {
      for (std::size_t k = 0; k < slot.chances.size() && rng.chance(slot.chances[k]); ++k) {
        // A film's series is -1, so the test stops before its draw and the person comes from the
        // whole crew.
        const bool regular = series >= 0 && slot.series_crew && rng.chance(kSeriesCrewShare);
        const std::size_t person = regular ? series_crew(series, slot.category, rng) : any_crew(rng);
        write_row(title, person, slot.category, job_of(slot.category, rng), kMissing);
      }
    }
  }

  std::size_t any_crew(Rng& rng) const { return c_.crew[crew_picker_.pick(rng, 0, c_.crew.size())]; }

  // One of the two or three the series always hires for this.
  std::size_t series_crew(int series, std::string_view category, Rng& rng) const {
    // Reseeding from series and category replays the same people for every episode; the episode's
    // own generator only chooses among the first three. The category's length separates the slots:
    // for series 5 a writer adds 46 and a director 48, and series 6 begins with 54 for its writer.
    // Another series_crew category of 8 letters would share the directors' people.
    Rng regulars(c_.seed, kSeriesCrewStream + static_cast<std::uint64_t>(series) * 8 + category.size());
    const std::size_t which = rng.below(3);
    std::size_t person = any_crew(regulars);
    for (std::size_t i = 0; i < which; ++i) person = any_crew(regulars);
    return person;
  }

  void write_performer(std::size_t title, std::size_t person, Rng& rng) {
    const bool self = c_.titles[title].self_show;
    const bool archive = rng.chance(kArchiveFootage);
    // Archive footage takes precedence over self, and both get a "Self" character below.
    const std::string_view category = archive                  ? "archive_footage"
                                      : self                   ? "self"
                                      : is_actress(c_, person) ? "actress"
                                                               : "actor";
    write_row(title, person, category, kMissing, characters(self || archive, rng));
  }

  // JSON-like lists, as IMDb writes them.
  static std::string characters(bool self, Rng& rng) {
    if (self) return rng.chance(0.1) ? "[\"Self - Host\"]" : "[\"Self\"]";
    if (rng.chance(0.08)) return std::string(kMissing);
    std::string list = "[\"" + make_name(rng.below(1 << 22), kCharacterSalt) + "\"";
    // The backslashes reach the file, so the quotes inside the name are escaped as in JSON.
    if (rng.chance(0.005)) list += ",\"Jonathan \\\"Jack\\\" Doe\"";
    if (rng.chance(0.05)) list += ",\"" + make_name(rng.below(1 << 22), kCharacterSalt) + "\"";
    return list + "]";
  }

  void write_row(std::size_t title, std::size_t person, std::string_view category, std::string_view job,
                 std::string_view characters) {
    // With its own generator, this rare choice uses up nothing from the title's stream.
    Rng& rng = unknown_rng_;
    put_tconst(out_, c_, title);
    out_.tab();
    out_.put(static_cast<std::int64_t>(++ordering_));
    out_.tab();
    if (rng.chance(kUnknownNameChance))
      put_nconst_number(out_, beyond_names_ + static_cast<std::int32_t>(rng.below(1000)));
    else
      put_nconst(out_, c_, person);
    out_.tab();
    out_.put(category);
    out_.tab();
    out_.put(job);
    out_.tab();
    out_.put(characters);
    out_.end_row();
    ++rows_;
  }

  const Catalogue& c_;
  GzipFile out_;
  WeightedPicker crew_picker_;
  std::int32_t beyond_names_;
  Rng unknown_rng_{c_.seed, kPrincipalsStream - 1};
  int ordering_ = 0;
  std::uint64_t rows_ = 0;
};

}  // namespace

// Index order is tconst order, since title_ids ascends, so the rows come out sorted. The count
// excludes the header.
std::uint64_t write_title_principals(const Catalogue& c, const std::filesystem::path& path) {
  PrincipalsWriter writer(c, path);
  for (std::size_t title = 0; title < c.titles.size(); ++title) writer.write_title(title);
  return writer.close();
}

}  // namespace synthetic
