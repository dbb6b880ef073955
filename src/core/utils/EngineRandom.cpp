/*
 * Holds the process-wide generator as a function-local static, built on first use and restarted by
 * Seed.
 */
#include "core/utils/EngineRandom.h"

namespace twinspot::EngineRandom {

RandomSource& Source() {
    static RandomSource source(RandomSource::TimeBasedSeed());
    return source;
}

void Seed(std::uint64_t seed) { Source().Seed(seed); }

} // namespace twinspot::EngineRandom
