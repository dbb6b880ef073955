/*
 * Each setter stores its number without a range check and then raises the dirty signal, even when
 * the number is the same.
 */
#include "userdata/data/PlayerProgressData.h"

namespace twinspot {

void PlayerProgressData::SetCurrentAttempt(std::int32_t value) {
    _currentAttempt = value;
    RaiseDirty();
}

void PlayerProgressData::SetLastEpisodeId(std::int32_t value) {
    _lastEpisodeId = value;
    RaiseDirty();
}

void PlayerProgressData::SetLastLevelId(std::int32_t value) {
    _lastLevelId = value;
    RaiseDirty();
}

} // namespace twinspot
