// A sum that grows by the same term many times, as a loop of additions would
// round it, but in time logarithmic in the count. Level by level a search adds
// 1/d once per actor at distance d, and the scores must match that loop to the bit.
#pragma once

#include <cstdint>

// sum + term + term + ... (times additions, each rounded), for sum >= 0 and term > 0.
double add_repeatedly(double sum, double term, uint64_t times);

// The same by the plain loop; the reference the fast form is tested against.
double add_repeatedly_by_loop(double sum, double term, uint64_t times);
