// A file that cannot be read or written, or is not what its name says; an
// OutputError when it is one the run writes.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

class FileError : public std::runtime_error {
 public:
  // what() is "PATH: REASON".
  FileError(const std::filesystem::path& path, const std::string& reason)
      : std::runtime_error(path.string() + ": " + reason) {}
};

class OutputError : public FileError {
 public:
  using FileError::FileError;
};
