#pragma once

#include <any>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "ui/tooltips/ITooltipContent.h"

namespace twinspot {

class Node;

// The reward tooltip of a tournament row: one reward item (icon and count) per reward of the place.
// Filled with a std::vector<RewardItemInfo>.
class TournamentRewardTooltipContent final : public ComponentOf<TournamentRewardTooltipContent>,
                                             public ITooltipContent {
public:
    static constexpr float ITEM_SPACING = 150.0f;

    TournamentRewardTooltipContent() = default;

    // The item template (a PopupRewardElement) and where the items go.
    void SetElements(Node* itemTemplate, Node* container);

    void Fill(const std::any& args) override;

private:
    Ref<Node> _itemTemplate;
    Ref<Node> _container;
};

} // namespace twinspot
