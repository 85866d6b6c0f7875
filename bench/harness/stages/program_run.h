// The whole program as a user runs it: `actors_graph OUT` from the graph's
// run/ folder with its console in a file, as a child process.
#pragma once

#include <string>

// Runs it, reports wall time, CPU time and the child's peak memory, and
// returns whether it exited with status 0.
bool report_program_run(const std::string& graph_dir);
