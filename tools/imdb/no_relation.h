// Why a conversion keeps no relation: the filters of the command line, and
// the other reasons, that dropped the principals rows. An empty graph would
// rank nothing, so the run refuses to write it and says what emptied it.
#pragma once

#include <string>

#include "options.h"
#include "output/tally.h"

// "the last 6 of the 21 rows of FILE were dropped by --from-year 2100, the
// others by --categories composer (15)": the filter that emptied the graph
// first; "FILE has no rows" for a file of a header alone.
std::string why_no_relation(const Tally& principals, const std::string& file, const Options& options);
