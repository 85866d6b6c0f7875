// The sample dump of the first actors.
#pragma once

#include <cstdint>

// Prints the first n actors (ascending identifier) with their films and the
// co-actors of each film, so a user can see the files were linked as expected.
void PrintGraph(uint64_t n);
