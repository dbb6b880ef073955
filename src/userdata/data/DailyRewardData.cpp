/*
 * Changes both streak values before raising a single dirty signal for them.
 */
#include "userdata/data/DailyRewardData.h"

namespace twinspot {

void DailyRewardData::Set(std::int32_t currentDayInRow, std::int64_t lastTimeReward) {
    _currentDayInRow = currentDayInRow;
    _lastTimeReward = lastTimeReward;
    RaiseDirty();
}

} // namespace twinspot
