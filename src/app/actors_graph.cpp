#include "app/run_sequence.h"
#include "centrality/float_mode.h"

int main(int argc, char** argv) {
  use_flush_to_zero();
  return RunSequence(argc, argv);
}
