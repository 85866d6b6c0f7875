#include "app/run_sequence.h"
#include "centrality/fast/search/memory_plan.h"
#include "centrality/float_mode.h"

int main(int argc, char** argv) {
  use_flush_to_zero();
  share_one_arena_under_an_address_limit();
  return RunSequence(argc, argv);
}
