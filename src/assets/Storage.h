#pragma once

#include <cstdint>

namespace twinspot {

// Where an asset is loaded from.
enum class Storage : std::int32_t {
    Resources = 0, // the engine's built-in resources
    Addressable = 1, // the addressable asset store
};

// How far a handle's load has got. A load that finds nothing still ends in Success, with no object.
enum class LoadingStatus : std::int32_t {
    NotStarted = 0,
    InProgress = 1,
    Success = 2
};

} // namespace twinspot
