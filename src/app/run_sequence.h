#pragma once

// The whole run: argument check, loading, counts, sample, banner, both
// rankings and the final table. Returns the exit status: 0 after a complete
// run, 1 on a usage error, 2 when a result file or the console text could not
// be written, 3 when an input file exists but could not be read whole (then
// nothing is ranked or written).
int RunSequence(int argc, char** argv);
