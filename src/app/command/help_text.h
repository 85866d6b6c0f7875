// What the program says of itself: the usage line of a usage error, the help
// and the version, on standard output.
#pragma once

void print_usage(const char* invoked_as);
void print_help(const char* invoked_as);
void print_version();
