// The benchmark on the main graph of a size: the whole program as a user runs
// it, then its stages one by one, then the peers asked for.
#pragma once

#include "options.h"

// False when the program failed or a peer disagreed.
bool bench_main_graph(const Options& o);
