#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace twinspot {

// One weekly milestone on the daily rewards' progress bar: a closed box until its day is reached, then
// the accepted icon.
class DailyRewardMilestoneItem final : public ComponentOf<DailyRewardMilestoneItem> {
public:
    void SetBoxImage(Node* box) { _boxImage = box; }
    void SetAcceptedIcon(Node* icon) { _acceptedIcon = icon; }
    Node* BoxImage() const { return _boxImage.Get(); }
    Node* AcceptedIcon() const { return _acceptedIcon.Get(); }

    // Shows the box or the accepted icon, at full size.
    void SetReached(bool reached);

private:
    Ref<Node> _boxImage;
    Ref<Node> _acceptedIcon;
};

} // namespace twinspot
