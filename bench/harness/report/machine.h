// What the machine gives a ranking run: the cores this process may use, how
// many searches can really proceed at once (for rates per worker: the workers
// that got sources, capped by those cores), and how busy it is otherwise.
#pragma once

#include <string>

// Cores in this process's affinity mask (what taskset allows), not the machine's.
int usable_cores();
// The workers every ranking of the benchmark runs with: the program's 12
// unless --threads says otherwise. Set before the first ranking.
int bench_workers();
void use_bench_workers(int workers);
// Ranking workers with at least one source in the loaded store: worker w takes
// the identifiers congruent to w modulo the worker count.
int busy_workers();
int parallel_width();
// "W workers on C usable cores", for the report.
std::string threads_text();
// The machine's load averages over 1, 5 and 15 minutes: other processes on
// the usable cores slow every stage down, and a reader needs to know.
std::string load_text();
