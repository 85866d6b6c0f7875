// The byte-for-byte check: on a graph whose identifiers are all multiples of
// 12 every search runs on worker 0 in ascending order, so a run is
// deterministic and every engine must write exactly the default's files.
#pragma once

#include "options.h"

// False on any mismatch.
bool bench_mult12_graph(const Options& o);
