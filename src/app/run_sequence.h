// The program's run, from the command line to the exit status.
#pragma once

#include <cstdint>

// The whole run: argument check, loading, counts, sample, banner, both
// rankings and the final table; or, with --rank, loading and the asked
// actors' standings alone, and with --path the chain between two actors
// (see command_line.h). Returns the exit status: 0 after a complete run (or
// --help, --version), 1 on a usage error or an asked actor not in the store,
// 2 when a result file or the console text could not be written, 3 when an
// input file exists but could not be read whole (then nothing is ranked or
// written) or none of the three is there, 4 when a thread could not be
// started, 5 when there is not enough memory, 6 when another run is writing
// the same result files (then nothing is read or written). Notes on the
// input files, and result files that cannot be written, are told on standard
// error before the rankings.
int RunSequence(int argc, char** argv);

// Fixed by the run, and used by the benchmark to run its stages alike: the
// actors the sample dump shows, the length of each ranking unless --top
// says otherwise, and the workers that rank.
inline constexpr uint64_t kSampleActors = 3;
inline constexpr uint64_t kRankingLength = 100;
inline constexpr int kWorkers = 12;
