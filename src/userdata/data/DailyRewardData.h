#pragma once

#include <cstdint>

#include "userdata/data/RecordPart.h"

namespace twinspot {

// The daily-reward streak. `Set` stores both values and raises the dirty signal once; the plain setters
// raise nothing (they are for reading the file).
class DailyRewardData final : public RecordPart {
public:
    std::int32_t CurrentDayInRow() const { return _currentDayInRow; }
    // The 64-bit date form of the last reward time.
    std::int64_t LastTimeReward() const { return _lastTimeReward; }

    void Set(std::int32_t currentDayInRow, std::int64_t lastTimeReward);
    void SetCurrentDayInRow(std::int32_t value) { _currentDayInRow = value; }
    void SetLastTimeReward(std::int64_t value) { _lastTimeReward = value; }

private:
    std::int32_t _currentDayInRow = 0;
    std::int64_t _lastTimeReward = 0;
};

} // namespace twinspot
