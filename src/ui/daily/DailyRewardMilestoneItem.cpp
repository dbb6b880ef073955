/*
 * Switches a milestone between box and accepted icon, and restores both to full size because the
 * window's milestone animation scales them.
 */
#include "ui/daily/DailyRewardMilestoneItem.h"

namespace twinspot {

void DailyRewardMilestoneItem::SetReached(bool reached) {
    if (Node* box = _boxImage.Get()) {
        box->SetActive(!reached);
        box->SetLocalScale(1.0f);
    }
    if (Node* icon = _acceptedIcon.Get()) {
        icon->SetActive(reached);
        icon->SetLocalScale(1.0f);
    }
}

} // namespace twinspot
