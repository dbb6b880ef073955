#pragma once

#include <cstdint>

#include "core/events/Event.h"

namespace twinspot {

class GameplayResult;

// What the level controller needs to start a match: whether the pictures are loaded, loading a level,
// beginning the loaded match, and the report of its end. GameplayMatchLauncher gives it over the
// gameplay controller and the pictures database.
class IMatchLauncher {
public:
    virtual ~IMatchLauncher() = default;

    virtual bool PicturesReady() const = 0;
    // False when the level cannot be assembled.
    virtual bool Load(std::int32_t level) = 0;
    virtual void Begin() = 0;
    virtual Event<const GameplayResult&>::Sink Completed() = 0;
};

} // namespace twinspot
