/*
 * Shows one competitor in a list row that can be refilled. Fill stores the competitor and his
 * place's reward and derives from them which badge, texts, highlight and reward icon are visible.
 * A tap on the icon passes the stored reward to the tooltip service, which shows it in its own
 * update. While _rewardInfos is empty the button is hidden and a tap does nothing.
 */
#include "ui/tournament/LeaderboardElement.h"

#include <algorithm>
#include <any>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"
#include "ui/tooltips/TooltipBase.h"
#include "ui/tooltips/TooltipsService.h"

namespace twinspot {
namespace {

// An index that matches no node, such as -1, hides them all.
void ShowOne(const std::vector<Ref<Node>>& nodes, std::int32_t shown) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (Node* node = nodes[i].Get()) {
            node->SetActive(static_cast<std::int32_t>(i) == shown);
        }
    }
}

// The count must be above 0, because std::clamp needs a lower bound no greater than the upper one;
// the callers rule out an empty list first.
std::int32_t Clamp(std::int32_t index, std::size_t count) {
    return std::clamp(index, 0, static_cast<std::int32_t>(count) - 1);
}

} // namespace

LeaderboardElement::~LeaderboardElement() = default;

void LeaderboardElement::SetElements(const Elements& elements) {
    _positions.assign(elements.positions.begin(), elements.positions.end());
    _rewards.assign(elements.rewards.begin(), elements.rewards.end());
    _rewardButton = elements.rewardButton;
    _placeText = elements.placeText;
    _nameText = elements.nameText;
    _scoreText = elements.scoreText;
    _avatar = elements.avatar;
    _ownHighlight = elements.ownHighlight;
}

void LeaderboardElement::SetTooltip(TooltipsService* service, Node* content) {
    _tooltips = service;
    _tooltipContent = content;
}

void LeaderboardElement::Fill(std::int32_t place, const LeaderboardPlayer& player,
                              const TournamentRewardsConfig& rewards) {
    _player = player;
    _place = place;
    const std::int32_t badge = _positions.empty() ? -1 : Clamp(place, _positions.size());
    ShowOne(_positions, badge);
    // The last badge stands for every place below the medals and carries the place's number. Equal scores
    // share a place, so they share the number too.
    if (Text* text = _placeText.Get()) {
        // With 4 badges, place 2 lights badge 2 and hides the number, while places 3 and 9 both
        // light badge 3 and show 4 and 10.
        text->GetNode().SetActive(badge == static_cast<std::int32_t>(_positions.size()) - 1);
        text->SetText(std::to_string(place + 1));
    }
    if (Text* name = _nameText.Get()) {
        name->SetText(player.DisplayName);
    }
    if (Text* score = _scoreText.Get()) {
        score->SetText(std::to_string(player.Score));
    }
    if (Node* highlight = _ownHighlight.Get()) {
        highlight->SetActive(player.IsMe);
    }

    // Cleared first, so a row refilled with an unrewarded competitor drops the former reward.
    _rewardInfos.clear();
    std::int32_t rank = -1;
    const std::vector<RewardItemInfo>* items = player.Score > 0 ? rewards.GetRewardByPlace(place, rank) : nullptr;
    if (items != nullptr && !items->empty() && !_rewards.empty()) {
        _rewardInfos = *items;
        ShowOne(_rewards, Clamp(rank, _rewards.size()));
    } else {
        ShowOne(_rewards, -1);
    }
    if (Button* button = _rewardButton.Get()) {
        button->GetNode().SetActive(!_rewardInfos.empty());
        // Fill may run repeatedly on one row; the token check keeps it from connecting the handler
        // again, so one tap queues one tooltip.
        if (_rewardClick.Token() == 0) {
            _rewardClick = button->OnClick().Add(this, &LeaderboardElement::OnRewardClick);
        }
    }
}

void LeaderboardElement::SetAvatar(std::shared_ptr<Sprite> sprite) {
    if (Image* avatar = _avatar.Get()) {
        avatar->SetSprite(std::move(sprite));
    }
}

void LeaderboardElement::OnRewardClick() {
    TooltipsService* tooltips = _tooltips.Get();
    Node* content = _tooltipContent.Get();
    Button* origin = _rewardButton.Get();
    if (tooltips == nullptr || content == nullptr || origin == nullptr || _rewardInfos.empty()) {
        return;
    }
    // Copied into a plain vector because the receiving any_cast matches only that exact type, and
    // because the row may be refilled before the tooltip is made.
    tooltips->CreateTooltip(*content, origin->GetNode(), std::any(std::vector<RewardItemInfo>(_rewardInfos)));
}

void LeaderboardElement::OnDestroy() { _rewardClick.Disconnect(); }

} // namespace twinspot
