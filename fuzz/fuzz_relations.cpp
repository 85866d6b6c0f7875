// Any bytes as the relations file, over a small fixed cast whose identifiers
// include both ends of the 32-bit range, so that mutated lines often link.
#include "fuzz_support.h"
#include "graph/input/readers.h"

namespace {

const char kActors[] =
    "-2147483648\tLowest\n-1\tMinus\n0\tZero\n1\tOne\n2\tTwo\n7\tSeven\n12\tTwelve\n2147483647\tHighest\n";
const char kFilms[] = "-2147483648\tLow\n-5\tNeg\n0\tNil\n1\tFirst\n2\tSecond\n9\tNinth\n2147483647\tHigh\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string actors = write_scratch(kActorsFile, kActors);
  static const std::string films = write_scratch(kFilmsFile, kFilms);
  load_and_check([&] {
    ReadActors(actors);
    ReadFilms(films);
    ReadRelations(write_scratch(kRelationsFile, bytes_of(data, size)));
  });
  return 0;
}
