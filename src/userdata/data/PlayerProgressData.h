#pragma once

#include <cstdint>

#include "userdata/data/RecordPart.h"

namespace twinspot {

// Progress on the map. The setters raise the dirty signal.
class PlayerProgressData final : public RecordPart {
public:
    std::int32_t CurrentAttempt() const { return _currentAttempt; }
    std::int32_t LastEpisodeId() const { return _lastEpisodeId; }
    // -1 while no level is completed.
    std::int32_t LastLevelId() const { return _lastLevelId; }

    void SetCurrentAttempt(std::int32_t value);
    void SetLastEpisodeId(std::int32_t value);
    void SetLastLevelId(std::int32_t value);

private:
    std::int32_t _currentAttempt = 0;
    std::int32_t _lastEpisodeId = 0;
    std::int32_t _lastLevelId = -1;
};

} // namespace twinspot
