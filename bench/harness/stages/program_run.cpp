/*
 * Runs the program in a forked child and measures it from the parent. The child redirects both
 * output streams to a console file and replaces itself with the program, while the parent blocks
 * in wait4 and then reports times, memory and how the child ended.
 */
#include "program_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "machine.h"
#include "report.h"

namespace {

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// Every failure leaves through _exit, so stdio buffers copied from the parent are not flushed
// twice; the parent then sees exit status 127.
[[noreturn]] void exec_program(const std::string& run_dir, const std::string& console) {
  // Opened before chdir: a relative path still resolves from the parent's folder.
  const int out = open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || chdir(run_dir.c_str()) != 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0)
    _exit(127);
  const std::string threads = "--threads=" + std::to_string(bench_workers());
  execl(ACTORS_GRAPH_EXE, ACTORS_GRAPH_EXE, threads.c_str(), "OUT", static_cast<char*>(nullptr));
  _exit(127);
}

std::string status_text(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "wait status " + std::to_string(status);
}

}  // namespace

bool report_program_run(const std::string& graph_dir) {
  const std::string run_dir = graph_dir + "/run";
  const std::string console = run_dir + "/console.txt";
  std::filesystem::create_directories(run_dir);
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  if (child == 0) exec_program(run_dir, console);
  int status = 0;
  rusage usage{};
  // Fills usage for this one child, so earlier runs cannot raise its peak.
  if (wait4(child, &status, 0, &usage) != child) throw std::runtime_error("cannot wait for the program");
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
  print_stage("whole program (child process)",
              Usage{wall.count(), seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss});
  print_detail(status_text(status) + ", console in " + console + "; peak RSS is the child's own (wait4)");
  // The exit code has meaning only after a normal exit, so a signal counts as failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
