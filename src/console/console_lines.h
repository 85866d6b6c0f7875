// The rankings' outcomes as the console shows them: "ID NAME SKIPPED", or
// "ID NAME" with the measure's label and value, each line written whole and
// flushed on standard output.
#pragma once

#include "centrality/frame/outcome_sink.h"
#include "centrality/frame/run_frame.h"

// The lines of one measure's rankings, whose label, the measure's text that
// the caller gives, goes between "ID NAME" and the value.
class ConsoleLines final : public OutcomeSink {
 public:
  explicit ConsoleLines(const char* label) : label_(label) {}

  void skipped(int32_t id, std::string_view name) override;
  void completed(int32_t id, std::string_view name, double printed_value) override;
  // Standard output's own lock, which is recursive: lines written meanwhile
  // by the holding thread take it again at no cost.
  void hold() override;
  void release() override;

 private:
  const char* label_;
};

// The setup of one measure's rankings whose outcomes go to the console, with
// counters of their own: what the tests and the benchmark rank with.
struct ConsoleRun {
  ConsoleRun(int workers, const char* label) : lines(label), setup{workers, lines, progress} {}
  ConsoleRun(const ConsoleRun&) = delete;
  ConsoleRun& operator=(const ConsoleRun&) = delete;

  ConsoleLines lines;
  RunProgress progress;
  const RunSetup setup;
};
