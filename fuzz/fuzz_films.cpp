// Any bytes as the films file.
#include "fuzz_support.h"
#include "graph/input/readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  load_and_check([&] { ReadFilms(write_scratch(kFilmsFile, bytes_of(data, size))); });
  return 0;
}
