// The exit statuses of imdb_to_graph: those of actors_graph where the
// meanings match, so that a script tells a usage error from a conversion
// that failed, and why it failed, the same way for every tool.
#pragma once

enum ExitStatus {
  kConverted = 0,
  kUsageError = 1,
  kUnwritten = 2,  // DIR or one of its files could not be written: the old ones stand
  kUnread = 3,  // an input file could not be read whole, or is not what its name says
  kNoThread = 4,
  kNoMemory = 5,
  kNoRelation = 7,  // the filters left no relation: nothing written
};
