// The frame both rankings share: W workers (the program runs 12), worker w
// taking the identifiers congruent to w modulo W in ascending order, one
// search each, and a shared best-k ranking, which the run returns. An Engine
// supplies the sources and a run object whose rank(worker, report) each worker
// calls at once; Measure supplies the bound and the score; the
// caller's RunSetup says how many workers, and where outcomes and progress go.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "centrality/frame/outcome_sink.h"
#include "centrality/frame/run_progress.h"
#include "centrality/measure.h"
#include "centrality/ranking.h"
#include "graph/collab_graph.h"
#include "platform/float_mode.h"

// What the caller works out once for all the rankings of a run.
struct RunSetup {
  int workers;  // searching at once, each with its share of the sources
  OutcomeSink& outcomes;  // the skip and progress lines
  RunProgress& progress;  // what a progress display reads while the run goes on
};

struct Source {
  int32_t id;
  const std::string_view* name;  // the store's
  uint32_t key;  // what the engine's search starts from
};

// Every worker's sources, in the order it decides them.
using Shares = std::vector<std::vector<Source>>;

// Runs work(w) for w = 0 .. count - 1, each on a thread of its own, and joins
// them. Engines share work among all their workers, so one that could not be
// started would leave the others waiting for it: every worker starts, or none
// does, and the std::system_error of the thread that could not be created is
// thrown once the others have been joined. A worker that runs out of memory
// ends its work; std::bad_alloc is thrown once every worker has been joined.
void run_on_workers(int count, const std::function<void(int)>& work);

// The worker's share of the compact graph's actors with identifiers 0 and up,
// ascending; negative identifiers are never sources.
std::vector<Source> compact_sources(const CollabGraph& g, int worker, int workers);

// What a decided source leaves: a skip, or its score in the ranking and its
// progress line (reported under the run mutex when the measure asks).
template <class Measure>
void report_outcome(const Source& source, const std::optional<typename Measure::Accumulators>& acc, uint64_t n,
                    SharedRanking& shared, const RunSetup& setup) {
  if (!acc) {
    setup.outcomes.skipped(source.id, *source.name);
    setup.progress.pruned.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  const double score = Measure::score(*acc, n);
  const auto report = [&] { setup.outcomes.completed(source.id, *source.name, Measure::printed(score)); };
  if constexpr (Measure::kTraits.prints_under_lock) {
    shared.insert({source.id, score, source.name}, report);
  } else {
    shared.insert({source.id, score, source.name}, [] {});
    report();
  }
  setup.progress.completed.fetch_add(1, std::memory_order_relaxed);
}

// The run of engines whose searches decide one source at a time, in the
// worker's order: each worker makes a search of its own.
template <class MakeSearch>
class OneAtATimeRun {
 public:
  OneAtATimeRun(const Shares& shares, SharedRanking& shared, RunProgress& progress, MakeSearch make_search)
      : shares_(shares), shared_(shared), progress_(progress), make_search_(make_search) {}

  template <class Report>
  void rank(int worker, Report report) {
    auto search = make_search_();
    for (const Source& source : shares_[worker]) {
      const auto acc = search.run(source.key, shared_);
      progress_.scanned.fetch_add(search.scanned(), std::memory_order_relaxed);
      report(source, acc);
    }
  }

 private:
  const Shares& shares_;
  SharedRanking& shared_;
  RunProgress& progress_;
  MakeSearch make_search_;
};

// Decides every source of the engine's workers, reporting each outcome into shared.
template <RankingMeasure Measure, class Engine>
Ranking run_into(SharedRanking& shared, const Engine& engine, const RunSetup& setup) {
  if (setup.workers < 1) throw std::invalid_argument("a ranking needs a worker");
  Shares shares;
  uint64_t source_count = 0;
  for (int w = 0; w < setup.workers; ++w) {
    shares.push_back(engine.sources_of_worker(w, setup.workers));
    source_count += shares.back().size();
  }
  auto run = engine.template start<Measure>(shares, shared, setup);
  const uint64_t n = engine.num_actors();
  const auto report = [&](const Source& source, const auto& acc) {
    report_outcome<Measure>(source, acc, n, shared, setup);
  };
  setup.progress.start(source_count);
  run_on_workers(setup.workers, [&](int w) {
    use_flush_to_zero();
    run.rank(w, report);
  });
  setup.progress.running = false;
  return shared.take();
}

// The best k.
template <RankingMeasure Measure, class Engine>
Ranking run_ranking(uint64_t k, const Engine& engine, const RunSetup& setup) {
  if (k == 0) throw std::invalid_argument("a ranking needs k >= 1");
  SharedRanking shared(k, Measure::kTraits.order);
  return run_into<Measure>(shared, engine, setup);
}

// Every source whose search is not pruned against the fixed last score
// `threshold`, with its score, best first. Each source is decided as a
// ranking whose last score stays `threshold` would decide it. An engine may
// give a source it proves strictly better than `better` a score between its
// own and `better` instead.
template <RankingMeasure Measure, class Engine>
Ranking run_contenders(double threshold, std::optional<double> better, const Engine& engine, const RunSetup& setup) {
  SharedRanking shared(FixedLast{threshold, better}, Measure::kTraits.order);
  return run_into<Measure>(shared, engine, setup);
}
