/*
 * Inflates through zlib, whose stream lives in State from construction to destruction and carries
 * a half-read member from one inflate call to the next.
 */
#include <zlib.h>

#include <stdexcept>
#include <string>

#include "reading/inflater.h"

struct Inflater::State {
  z_stream stream{};
};

Inflater::Inflater() : state_(std::make_unique<State>()) {
  // Adding 16 to the window bits makes zlib accept gzip wrapping only.
  if (inflateInit2(&state_->stream, 16 + MAX_WBITS) != Z_OK) throw std::bad_alloc();
}

Inflater::~Inflater() { inflateEnd(&state_->stream); }

Inflater::Step Inflater::inflate(const unsigned char* input, std::size_t input_size, char* output,
                                 std::size_t output_size) {
  z_stream& z = state_->stream;
  z.next_in = const_cast<unsigned char*>(input);
  z.avail_in = static_cast<uInt>(input_size);
  z.next_out = reinterpret_cast<Bytef*>(output);
  z.avail_out = static_cast<uInt>(output_size);
  const int status = ::inflate(&z, Z_NO_FLUSH);
  // Z_BUF_ERROR means no progress was possible with these buffers, which more input or room can
  // cure, so it is not thrown.
  if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
    throw std::runtime_error(z.msg ? z.msg : "inflate failed");
  return {input_size - z.avail_in, output_size - z.avail_out, status == Z_STREAM_END};
}

void Inflater::next_member() { inflateReset(&state_->stream); }
