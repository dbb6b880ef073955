#pragma once

#include <cstdint>

namespace twinspot {

// Makes a run reproducible (the --seed option): seeds the engine random source with the seed and the
// Extensions generator with a value derived from it, so that the two keep distinct sequences.
void SeedRandomSources(std::uint64_t seed);

} // namespace twinspot
