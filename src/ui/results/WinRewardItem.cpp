/*
 * Writes the reward's amount as plain digits when a label is set.
 */
#include "ui/results/WinRewardItem.h"

#include <string>

namespace twinspot {

void WinRewardItem::SetCount(std::int32_t count) {
    if (Text* label = _countLabel.Get()) {
        label->SetText(std::to_string(count));
    }
}

} // namespace twinspot
