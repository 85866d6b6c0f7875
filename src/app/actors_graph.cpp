#include "app/run_sequence.h"
#include "centrality/fast/search/memory_plan.h"
#include "centrality/float_mode.h"

int main(int argc, char** argv) {
  use_flush_to_zero();
  plan_the_heap();
  return RunSequence(argc, argv);
}
