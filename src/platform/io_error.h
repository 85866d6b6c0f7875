// The errno of a failed stream call, for messages. A failed stream call does
// not always set errno; never let that read as success.
#pragma once

#include <cerrno>

inline int last_io_error() { return errno != 0 ? errno : EIO; }
