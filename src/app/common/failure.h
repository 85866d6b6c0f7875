// How a function of the app that can fail says so: its value, or a Failure
// telling why; one with no value gives std::optional<Failure>, empty when it
// did what it was asked.
#pragma once

#include <string>
#include <variant>

struct Failure {
  std::string message;  // one line for standard error, without the program's name; empty when already told
  int status = 0;  // the exit status, where the failure ends the run; 0 where the caller decides it
};

template <class T>
using Result = std::variant<T, Failure>;
