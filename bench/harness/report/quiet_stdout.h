// Standard output sent to /dev/null for the lifetime of the object, at the
// descriptor level, so writes that bypass stdio are silenced too.
#pragma once

class QuietStdout {
 public:
  QuietStdout();
  ~QuietStdout();
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;

 private:
  int saved_;  // the original standard output, restored on destruction
};
