// The floating-point mode every thread of the program runs in.
#pragma once

#include <xmmintrin.h>

// Denormal results flushed to zero and denormal operands read as zero: the
// scores never need that range, and the fast mode keeps every thread on it.
inline void use_flush_to_zero() {
  constexpr unsigned kFlushToZero = 0x8000, kDenormalsAreZero = 0x0040;
  _mm_setcsr(_mm_getcsr() | kFlushToZero | kDenormalsAreZero);
}
