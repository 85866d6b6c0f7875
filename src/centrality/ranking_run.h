// The frame both rankings share: 12 workers, worker w taking the identifiers
// congruent to w modulo 12 in ascending order, one search each, a shared
// best-k ranking, then the result file. An Engine supplies the sources and the
// per-worker search; Measure supplies the bound, the score and the texts.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "centrality/console.h"
#include "centrality/float_mode.h"
#include "centrality/result_file.h"
#include "centrality/run_progress.h"
#include "centrality/shared_ranking.h"
#include "graph/store.h"

inline constexpr int kWorkers = 12;

struct Source {
  int32_t id;
  const std::string* name;
  uint32_t key;  // what the engine's search starts from
};

// Every worker's sources, in the order it decides them.
using Shares = std::vector<std::vector<Source>>;

// Runs work(w) for w = 0 .. count - 1, each on a thread of its own, and joins
// them. Engines share work among all their workers, so one that could not be
// started would leave the others waiting for it: every worker starts, or none
// does, and the std::system_error of the thread that could not be created is
// thrown once the others have been joined.
void run_on_workers(int count, const std::function<void(int)>& work);

std::string skip_line(const Source& source);
std::string progress_line(const Source& source, const char* label, double printed_value);

// What a decided source leaves: a skip line, or its score in the ranking and
// its progress line (written under the run mutex when the measure asks).
template <class Measure>
void report_outcome(const Source& source, const std::optional<typename Measure::Accumulators>& acc, uint64_t n,
                    SharedRanking& shared) {
  if (!acc) {
    print_whole(skip_line(source));
    runProgress.pruned.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  const double score = Measure::score(*acc, n);
  const std::string line = progress_line(source, Measure::kLabel, Measure::printed(score));
  if constexpr (Measure::kPrintsUnderLock) {
    shared.insert(source.id, score, [&] { print_whole(line); });
  } else {
    shared.insert(source.id, score, [] {});
    print_whole(line);
  }
  runProgress.completed.fetch_add(1, std::memory_order_relaxed);
}

// For engines whose search decides one source at a time, in the worker's order.
template <class Search, class Report>
void rank_one_by_one(Search& search, const std::vector<Source>& sources, SharedRanking& shared, Report report) {
  for (const Source& source : sources) {
    const auto acc = search.run(source.key, shared);
    runProgress.scanned.fetch_add(search.scanned(), std::memory_order_relaxed);
    report(source, acc);
  }
}

// The engine decides the worker's sources in their order and reports each.
// Every worker calls it at once, so an engine may share work among them.
template <class Measure, class Engine>
void rank_sources(const Shares& shares, int worker, const Engine& engine, SharedRanking& shared) {
  use_flush_to_zero();
  const uint64_t n = engine.num_actors();
  engine.template rank<Measure>(shares, worker, shared, [&](const Source& source, const auto& acc) {
    report_outcome<Measure>(source, acc, n, shared);
  });
}

template <class Measure, class Engine>
Ranking run_ranking(uint64_t k, const Engine& engine) {
  if (k == 0) throw std::invalid_argument("a ranking needs k >= 1");
  SharedRanking shared(k, Measure::kOrder);
  Shares shares;
  uint64_t source_count = 0;
  for (int w = 0; w < kWorkers; ++w) {
    shares.push_back(engine.sources_of_worker(w, kWorkers));
    source_count += shares.back().size();
  }
  runProgress.start(source_count);
  run_on_workers(kWorkers, [&](int w) { rank_sources<Measure>(shares, w, engine, shared); });
  runProgress.running = false;
  Ranking ranking = shared.take();
  write_result_file(outputFn + Measure::kSuffix, ranking, Measure::printed);
  return ranking;
}
