/*
 * Inflates through ISA-L, keeping the stream state between calls so that a member can be fed in
 * pieces. The caller's buffers are attached for one call, and what the library leaves of them
 * gives the step's counts.
 */
#include <isa-l/igzip_lib.h>

#include <stdexcept>

#include "reading/inflater.h"

namespace {

const char* reason_of(int status) {
  switch (status) {
    case ISAL_INVALID_BLOCK:
      return "invalid deflate block";
    case ISAL_INVALID_SYMBOL:
      return "invalid deflate symbol";
    case ISAL_INVALID_LOOKBACK:
      return "invalid distance too far back";
    case ISAL_INVALID_WRAPPER:
      return "invalid gzip header";
    case ISAL_UNSUPPORTED_METHOD:
      return "unknown compression method";
    case ISAL_INCORRECT_CHECKSUM:
      return "incorrect data check";
    default:
      return "inflate failed";
  }
}

}  // namespace

struct Inflater::State {
  inflate_state stream;
};

Inflater::Inflater() : state_(std::make_unique<State>()) {
  isal_inflate_init(&state_->stream);
  state_->stream.crc_flag = ISAL_GZIP;
}

Inflater::~Inflater() = default;

Inflater::Step Inflater::inflate(const unsigned char* input, std::size_t input_size, char* output,
                                 std::size_t output_size) {
  inflate_state& s = state_->stream;
  s.next_in = const_cast<unsigned char*>(input);
  s.avail_in = static_cast<uint32_t>(input_size);
  s.next_out = reinterpret_cast<uint8_t*>(output);
  s.avail_out = static_cast<uint32_t>(output_size);
  const int status = isal_inflate(&s);
  // Only negative statuses are errors; running out of input or of output room is a normal end of a
  // step.
  if (status < 0) throw std::runtime_error(reason_of(status));
  return {input_size - s.avail_in, output_size - s.avail_out, s.block_state == ISAL_BLOCK_FINISH};
}

void Inflater::next_member() {
  isal_inflate_reset(&state_->stream);
  // Set again after the reset, as in the constructor, so that the next member is read as gzip too.
  state_->stream.crc_flag = ISAL_GZIP;
}
