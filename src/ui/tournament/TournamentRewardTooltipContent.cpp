/*
 * Fills a reward tooltip with a centred row of items, replacing whatever an earlier fill left in
 * the container.
 */
#include "ui/tournament/TournamentRewardTooltipContent.h"

#include <vector>

#include "configs/ConfigRecords.h"
#include "core/log/Log.h"
#include "economy/rewards/PopupRewardElement.h"
#include "engine/scene/Node.h"
#include "engine/utils/NodeUtilities.h"
#include "ui/tournament/RewardKinds.h"

namespace twinspot {

void TournamentRewardTooltipContent::SetElements(Node* itemTemplate, Node* container) {
    _itemTemplate = itemTemplate;
    _container = container;
}

void TournamentRewardTooltipContent::Fill(const std::any& args) {
    // The pointer form of any_cast gives null instead of throwing when args holds another type,
    // and the check below then logs it.
    const auto* rewards = std::any_cast<std::vector<RewardItemInfo>>(&args);
    Node* itemTemplate = _itemTemplate.Get();
    Node* container = _container.Get();
    if (rewards == nullptr || itemTemplate == nullptr || container == nullptr) {
        Log::Error("TournamentRewardTooltipContent", "nothing to fill the tooltip with");
        return;
    }
    TransformExtensions::DestroyAllChildren(*container);
    // Centres the row on 0: three rewards start at -150 * 2 * 0.5 = -150 and sit at -150, 0 and
    // 150. For an empty list size() - 1 wraps, but the loop does not run and the value goes
    // unused.
    const float first = -ITEM_SPACING * static_cast<float>(rewards->size() - 1) * 0.5f;
    for (std::size_t i = 0; i < rewards->size(); ++i) {
        const auto kind = RewardKinds::FromType((*rewards)[i].type);
        if (!kind) {
            // An unknown type leaves its slot empty, since positions follow the index.
            continue;
        }
        Node* item = Node::Instantiate(*itemTemplate, container);
        item->SetActive(true);
        item->SetAnchoredPosition({first + ITEM_SPACING * static_cast<float>(i), 0.0f});
        if (auto* element = item->GetComponent<PopupRewardElement>()) {
            element->Setup(*kind, (*rewards)[i].amount);
        }
    }
}

} // namespace twinspot
