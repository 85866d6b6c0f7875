// The rankings' outcomes as the console shows them: "ID NAME SKIPPED", or
// "ID NAME" with the measure's label and value, each line written whole and
// flushed on standard output.
#pragma once

#include "centrality/frame/outcome_sink.h"
#include "centrality/frame/run_frame.h"

class ConsoleLines final : public OutcomeSink {
 public:
  void skipped(int32_t id, std::string_view name) override;
  void completed(int32_t id, std::string_view name, const char* label, double printed_value) override;
  // Standard output's own lock, which is recursive: lines written meanwhile
  // by the holding thread take it again at no cost.
  void hold() override;
  void release() override;
};

// The setup of rankings whose outcomes go to the console, with counters of
// their own: what the program, the tests and the benchmark rank with.
struct ConsoleRun {
  explicit ConsoleRun(int workers) : setup{workers, lines, progress} {}
  ConsoleRun(const ConsoleRun&) = delete;
  ConsoleRun& operator=(const ConsoleRun&) = delete;

  ConsoleLines lines;
  RunProgress progress;
  const RunSetup setup;
};
