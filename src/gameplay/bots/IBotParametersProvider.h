#pragma once

#include "configs/ConfigRecords.h"
#include "gameplay/bots/BotDifficulty.h"

namespace twinspot {

// A source of the bot model's tunable values that may override the asset's own. The values are asked
// for only while the source is possible.
class IBotParametersProvider {
public:
    virtual ~IBotParametersProvider() = default;

    virtual bool IsPossible() const = 0;
    virtual BotParameters Parameters() const = 0;
    // The coefficient of a difficulty within the enumeration.
    virtual float Coefficient(BotDifficulty difficulty) const = 0;
};

} // namespace twinspot
