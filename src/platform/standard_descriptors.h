// Descriptors 0 to 2 closed when the program starts: the next file opened
// would take one, and the console text or the notes would be written into
// it (the lock file, a result file). Each is held by /dev/null instead.
#pragma once

// Call before anything is opened. Standard input and error get /dev/null as
// such; standard output gets it read-only, so that every write to it fails
// with EBADF, as to the closed descriptor, and the run reports it.
void hold_closed_standard_descriptors();
