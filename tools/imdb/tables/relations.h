// The relations written: the principals pairs whose person is named, each
// pair once, in file order.
#pragma once

#include <vector>

#include "output/tally.h"
#include "tables/pairs.h"
#include "tables/people.h"

// principals: the tally of the pairs' rows, all counted as kept so far; the
// dropped ones are counted again under their reason.
std::vector<FilmPerson> relations_to_write(const PairChunks& pairs, const People& people, Tally& principals);
