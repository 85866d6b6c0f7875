// Writing a whole file so that a reader sees the old file or the new one,
// never a part: the text goes to a temporary file of a unique name in the same
// folder, is flushed to the disk, and is renamed over the old file. A path that
// is a symbolic link or not a regular file (a FIFO, /dev/stdout) is written
// through, in place, and so is a file whose folder takes no new file.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "app/common/failure.h"

// Nothing when path now holds text, else the system's reason. A regular file
// that could not be replaced is removed: it would pass for the new one. A new
// file gets mode when given (the permissions of a file removed before), else
// those of the file it replaces, or those open() would give it.
std::optional<Failure> write_whole_file(const std::string& path, std::string_view text,
                                        std::optional<mode_t> mode = std::nullopt);

// Why write_whole_file(path) is bound to fail, found without writing anything:
// "FOLDER: REASON" or "PATH: REASON"; empty when nothing stands in the way.
std::string why_unwritable(const std::string& path);

// Removes path when it is a regular file, and returns its permissions then;
// a link, or anything else, stays.
std::optional<mode_t> remove_regular_file(const std::string& path);

// For a run that is being interrupted: removes the temporary file being
// written, if any, and keeps any other from being renamed in after it.
void remove_temporary_file_for_good();
