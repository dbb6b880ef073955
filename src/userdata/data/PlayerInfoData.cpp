/*
 * Stores the new name or avatar index unchecked, then raises the dirty signal even when the value
 * is unchanged.
 */
#include "userdata/data/PlayerInfoData.h"

#include <utility>

namespace twinspot {

void PlayerInfoData::SetCurrentName(std::optional<std::string> value) {
    _currentName = std::move(value);
    RaiseDirty();
}

void PlayerInfoData::SetAvatar(std::int32_t value) {
    _avatar = value;
    RaiseDirty();
}

} // namespace twinspot
