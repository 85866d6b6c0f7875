// What the live progress lines on standard error share: the terminal's width,
// the clock they show, and the pause between two frames that a stop request
// cuts short.
#pragma once

#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <string>

// Columns of the terminal on standard error, 80 when it does not say.
inline int terminal_columns() {
  constexpr int kColumnsWhenUnknown = 80;
  winsize size{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return kColumnsWhenUnknown;
  return size.ws_col;
}

// "m:ss", or "h:mm:ss" from one hour on.
inline std::string clock_text(std::chrono::seconds duration) {
  const auto two_digits = [](int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); };
  const int64_t total = duration.count();
  const std::string seconds = two_digits(total % 60);
  if (total < 3600) return std::to_string(total / 60) + ":" + seconds;
  return std::to_string(total / 3600) + ":" + two_digits(total / 60 % 60) + ":" + seconds;
}

// Waits for pause, or less once stop is requested; false when it is.
inline bool wait_unless_stopped(std::stop_token stop, std::chrono::milliseconds pause) {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  wake.wait_for(lock, stop, pause, [] { return false; });
  return !stop.stop_requested();
}
