#pragma once

#include <cstdint>

#include "core/utils/RandomSource.h"

namespace twinspot {

// The engine's global random generator ("engine random"): one process-wide source, seeded from the clock
// at start-up unless SeedRandomSources (the --seed option) fixes it. Main thread only.
namespace EngineRandom {

RandomSource& Source();
void Seed(std::uint64_t seed);

// Uniform in [0, 1], both ends included.
inline float Value() { return Source().Value(); }
// Uniform in [min, max], both ends included.
inline float Range(float min, float max) { return Source().Range(min, max); }
// Uniform in [min, max), max excluded; min when min equals max.
inline int Range(int min, int max) { return Source().Range(min, max); }

} // namespace EngineRandom
} // namespace twinspot
