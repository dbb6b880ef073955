/*
 * Fills one day's card from its calendar entry and switches its parts on and off. Initialize
 * stores the entry and picks the look for the status; Open later turns the same card into its
 * opened form from that stored entry, so it must follow Initialize. Both leave the placing and
 * filling of the reward items to ShowRewards.
 */
#include "ui/daily/DailyRewardCard.h"

#include <algorithm>

#include "core/utils/Format.h"
#include "engine/math/Color.h"

namespace twinspot {
namespace {

constexpr Color OPENED_TINT = Color::Rgb(200, 214, 230);
constexpr Color CLOSED_TINT = Color::Rgb(255, 255, 255);
constexpr Color WAITING_TINT = Color::Rgb(255, 226, 140);
constexpr float LONE_REWARD_SCALE = 1.6f;

// The day as the player counts it: the calendar's days run 1 to 28.
std::string DayText(std::int32_t day) {
    // The remainder 0 stands for the last day: 28 stays 28, while 29 reads as 1 again.
    const std::int32_t inWeeks = day % DailyRewardProgress::CALENDAR_DAYS;
    return std::to_string(inWeeks == 0 ? DailyRewardProgress::CALENDAR_DAYS : inWeeks);
}

} // namespace

void DailyRewardCard::Initialize(const DailyRewardItemData& data, StatusRewardCard status,
                                 const std::string& titlePattern) {
    // A card is reused for other days, so the reward items and box of its last use are hidden
    // first; the titles, which Clear leaves alone, are reset below.
    Clear();
    _data = data;
    if (Text* title = _titleLocalization.Get()) {
        title->GetNode().SetActive(true);
        title->SetText(Format::Indexed(titlePattern, DayText(data.day)));
    }
    if (Node* today = _titleToday.Get()) {
        today->SetActive(false);
    }
    if (Image* background = _background.Get()) {
        background->SetColor(status == StatusRewardCard::Opened    ? OPENED_TINT
                             : status == StatusRewardCard::Waiting ? WAITING_TINT
                                                                   : CLOSED_TINT);
    }
    if (status == StatusRewardCard::Opened) {
        ShowRewards(true);
    } else if (Node* closed = _closedItem.Get()) {
        closed->SetActive(true);
    }
}

// The background keeps the tint that Initialize gave it.
void DailyRewardCard::Open() {
    if (Node* closed = _closedItem.Get()) {
        closed->SetActive(false);
    }
    if (Text* title = _titleLocalization.Get()) {
        title->GetNode().SetActive(false);
    }
    if (Node* today = _titleToday.Get()) {
        today->SetActive(true);
    }
    ShowRewards(true);
}

void DailyRewardCard::Clear() {
    for (const RewardItem& item : _itemComponents) {
        if (Node* root = item.root.Get()) {
            root->SetActive(false);
        }
    }
    if (Node* closed = _closedItem.Get()) {
        closed->SetActive(false);
    }
}

void DailyRewardCard::ShowRewards(bool accepted) {
    // Rewards beyond the number of item slots are not shown.
    const std::size_t used = std::min(_data.items.size(), _itemComponents.size());
    // Rounds up, so an odd last reward gets a row of its own.
    const std::size_t rows = (used + 1) / 2;
    for (std::size_t i = 0; i < used; ++i) {
        Node* root = _itemComponents[i].root.Get();
        if (root == nullptr) {
            continue;
        }
        const std::size_t row = i / 2;
        // True just for the last reward of an odd count, which is centred in its row.
        const bool alone = row + 1 == rows && used % 2 == 1;
        const float x = alone ? 0.0f : (i % 2 == 0 ? -0.5f : 0.5f) * _slotSpacing.x;
        // Rows are centred around zero, the first on top. With three rewards and the default
        // spacing of 124 by 72, the first two sit at (-62, 36) and (62, 36) and the third at (0,
        // -36).
        const float y = (static_cast<float>(rows - 1) / 2.0f - static_cast<float>(row)) * _slotSpacing.y;
        root->SetAnchoredPosition({x, y});
        root->SetLocalScale(used == 1 ? LONE_REWARD_SCALE : 1.0f);
    }
    // Runs over all slots, not just the used ones, so that surplus items are switched off.
    for (std::size_t i = 0; i < _itemComponents.size(); ++i) {
        const RewardItem& item = _itemComponents[i];
        Node* root = item.root.Get();
        if (root == nullptr) {
            continue;
        }
        const bool shown = i < used;
        root->SetActive(shown);
        if (!shown) {
            continue;
        }
        const RewardItemInfo& reward = _data.items[i];
        if (Image* icon = item.icon.Get()) {
            const auto found = _icons.find(reward.type);
            icon->SetSprite(found != _icons.end() ? found->second : nullptr);
        }
        if (Text* count = item.count.Get()) {
            count->SetText(Format::NumberWithSpace(reward.amount));
        }
        if (Node* mark = item.acceptedIcon.Get()) {
            mark->SetActive(accepted);
        }
    }
}

} // namespace twinspot
