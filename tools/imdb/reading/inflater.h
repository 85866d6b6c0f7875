// Inflates one gzip member at a time: ISA-L's inflate where the build has
// it (several times faster), zlib's otherwise.
#pragma once

#include <cstddef>
#include <memory>

class Inflater {
 public:
  Inflater();
  ~Inflater();
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  struct Step {
    std::size_t consumed;
    std::size_t produced;
    bool member_ended;  // its trailer read and checked
  };

  // Inflates what it can of input into output. Throws std::runtime_error
  // saying what is wrong with the data.
  Step inflate(const unsigned char* input, std::size_t input_size, char* output, std::size_t output_size);

  // Ready for the next member, after one ended.
  void next_member();

 private:
  struct State;
  std::unique_ptr<State> state_;
};
