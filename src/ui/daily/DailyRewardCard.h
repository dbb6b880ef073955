#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "configs/ConfigRecords.h"
#include "core/utils/Vector2.h"
#include "economy/daily/DailyRewardProgress.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace twinspot {

class Sprite;

// One day of the daily rewards' week: its title ("Day N", or "Today" once opened), the closed box of a
// day still to come, and one reward item (icon, amount, accepted mark) per reward of its calendar entry.
class DailyRewardCard final : public ComponentOf<DailyRewardCard> {
public:
    // One reward item of the card, made by the scene.
    struct RewardItem {
        Ref<Node> root;
        Ref<Image> icon;
        Ref<Text> count;
        Ref<Node> acceptedIcon;
    };

    void SetTitle(Text* title) { _titleLocalization = title; }
    void SetTitleToday(Node* titleToday) { _titleToday = titleToday; }
    void SetClosedItem(Node* closed) { _closedItem = closed; }
    void SetBackground(Image* background) { _background = background; }
    void SetRewardItems(std::vector<RewardItem> items) { _itemComponents = std::move(items); }
    // The icon of each currency id; a reward of an id without one shows no icon.
    void SetIcons(std::map<std::string, std::shared_ptr<Sprite>> icons) { _icons = std::move(icons); }
    // Rewards are laid out two to a row around the middle of the card, this far apart; a lone reward
    // is shown larger.
    void SetSlotSpacing(Vector2 spacing) { _slotSpacing = spacing; }

    // Shows the entry with the status: past days show their rewards as taken, today and future days a
    // closed box. titlePattern is the localised "Day {0}".
    void Initialize(const DailyRewardItemData& data, StatusRewardCard status, const std::string& titlePattern);
    // Today's card opened: the title gives way to "Today" and the rewards show, marked as taken.
    void Open();
    void Clear();

private:
    void ShowRewards(bool accepted);

    DailyRewardItemData _data;
    std::vector<RewardItem> _itemComponents;
    std::map<std::string, std::shared_ptr<Sprite>> _icons;
    Ref<Text> _titleLocalization;
    Ref<Node> _titleToday;
    Ref<Node> _closedItem;
    Ref<Image> _background;
    Vector2 _slotSpacing{124.0f, 72.0f};
};

} // namespace twinspot
