// Where the outcome of each decided source goes: in the program, the console
// lines of the run. The engines decide and the frame reports; neither prints.
#pragma once

#include <cstdint>
#include <string_view>

class OutcomeSink {
 public:
  virtual ~OutcomeSink() = default;

  // A source that a bound proved out of the ranking.
  virtual void skipped(int32_t id, std::string_view name) = 0;
  // A completed search: its value as the console and the files show it.
  virtual void completed(int32_t id, std::string_view name, double printed_value) = 0;

  // Keep the sink to the calling thread across a run of reports that need no
  // other lock, so other workers queue once per run, not once per report.
  virtual void hold() = 0;
  virtual void release() = 0;
};

// Outcomes nobody is shown: those of a run that only counts (see standing.h).
class SilentOutcomes final : public OutcomeSink {
 public:
  void skipped(int32_t, std::string_view) override {}
  void completed(int32_t, std::string_view, double) override {}
  void hold() override {}
  void release() override {}
};

// A hold of the sink for this thread, taken and dropped as a run of skips
// starts and ends. Drop it before taking the run mutex: a worker holding that
// mutex may be waiting to report.
class OutcomeHold {
 public:
  explicit OutcomeHold(OutcomeSink& sink) : sink_(sink) {}
  ~OutcomeHold() { release(); }
  OutcomeHold(const OutcomeHold&) = delete;
  OutcomeHold& operator=(const OutcomeHold&) = delete;

  void hold() {
    if (!held_) sink_.hold();
    held_ = true;
  }
  void release() {
    if (held_) sink_.release();
    held_ = false;
  }

 private:
  OutcomeSink& sink_;
  bool held_ = false;
};
