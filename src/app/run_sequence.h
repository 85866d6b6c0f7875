#pragma once

// The whole run: argument check, loading, counts, sample, banner, both
// rankings and the final table. Returns the exit status: 0 after a complete
// run, 1 on a usage error, 2 when a result file could not be written.
int RunSequence(int argc, char** argv);
