/*
 * Derives the seeds of both random generators from one number.
 */
#include "core/utils/RandomSeeding.h"

#include "core/utils/EngineRandom.h"
#include "core/utils/Extensions.h"

namespace twinspot {

void SeedRandomSources(std::uint64_t seed) {
    constexpr std::uint64_t EXTENSIONS_STREAM = 0xD1B54A32D192ED03ULL;
    EngineRandom::Seed(seed);
    // XOR with a nonzero constant makes this seed differ from the engine's for every input.
    Extensions::Rng().Seed(seed ^ EXTENSIONS_STREAM);
}

} // namespace twinspot
