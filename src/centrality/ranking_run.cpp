/*
 * Starts a run's worker threads behind one gate, so that they work all together or not at all, and
 * formats the lines that report a source's outcome.
 */
#include "centrality/ranking_run.h"

#include <atomic>
#include <latch>
#include <system_error>
#include <thread>

RunProgress runProgress;

void run_on_workers(int count, const std::function<void(int)>& work) {
  std::latch go(1);
  std::atomic<bool> all_started{false};
  std::vector<std::thread> workers;
  workers.reserve(count);
  const auto open_the_gate = [&](bool started) {
    // Stored before the latch opens, so each worker that wakes reads the final value.
    all_started = started;
    go.count_down();
    for (std::thread& worker : workers) worker.join();
  };
  try {
    for (int w = 0; w < count; ++w) {
      workers.emplace_back([&, w] {
        go.wait();
        if (all_started) work(w);
      });
    }
  } catch (const std::system_error&) {
    // Workers already created are waiting at the latch; they must be released and joined here,
    // since destroying a joinable thread terminates the program.
    open_the_gate(false);
    throw;
  }
  open_the_gate(true);
}

namespace {

std::string labelled(const Source& source, const char* tail) {
  std::string line;
  append_number(line, source.id);
  line += ' ';
  line += *source.name;
  line += tail;
  return line;
}

}  // namespace

std::string skip_line(const Source& source) { return labelled(source, " SKIPPED\n"); }

std::string progress_line(const Source& source, const char* label, double printed_value) {
  std::string line = labelled(source, label);
  append_general(line, printed_value);
  line += '\n';
  return line;
}
