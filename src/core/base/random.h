#pragma once

// A clock-seeded draw, for the few choices that need no stored seed.

namespace Util {
// A uniform integer from 0 to `upper` inclusive, from a generator seeded with the clock.
int randRanged(int lower, int upper);
}
