/*
 * Makes the process-wide settings before RunSequence, whose result is the exit status.
 */
#include "app/run_sequence.h"
#include "platform/float_mode.h"
#include "platform/memory_probe.h"

int main(int argc, char** argv) {
  use_flush_to_zero();
  plan_the_heap();
  return RunSequence(argc, argv);
}
