#include "ui/results/WinRewardItem.h"

#include <string>

#include "engine/scene/CloneMap.h"

namespace twinspot {

void WinRewardItem::SetCount(std::int32_t count) {
    if (Text* label = _countLabel.Get()) {
        label->SetText(std::to_string(count));
    }
}

void WinRewardItem::RemapReferences(const CloneMap& map) {
    _countLabel = map.Map(_countLabel);
    _fxStartPosition = map.Map(_fxStartPosition);
    _icon = map.Map(_icon);
}

} // namespace twinspot
