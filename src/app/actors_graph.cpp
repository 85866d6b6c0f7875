/*
 * Sets descriptors, float mode and heap before RunSequence, whose result becomes the exit status.
 */
#include "app/run_sequence.h"
#include "platform/float_mode.h"
#include "platform/memory_probe.h"
#include "platform/standard_descriptors.h"

int main(int argc, char** argv) {
  hold_closed_standard_descriptors();
  use_flush_to_zero();
  plan_the_heap();
  return RunSequence(argc, argv);
}
