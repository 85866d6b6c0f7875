// A thread that the system would not start: too many processes (ulimit -u),
// or no room for its stack (ulimit -v).
#pragma once

#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

class ThreadError : public std::runtime_error {
 public:
  // what() is "could not start a thread: REASON".
  explicit ThreadError(const std::system_error& error)
      : std::runtime_error("could not start a thread: " + error.code().message()) {}
};

// Thread(arguments...), a failure to start it thrown as a ThreadError.
template <class Thread, class... Arguments>
Thread start_thread(Arguments&&... arguments) {
  try {
    return Thread(std::forward<Arguments>(arguments)...);
  } catch (const std::system_error& error) {
    throw ThreadError(error);
  }
}
