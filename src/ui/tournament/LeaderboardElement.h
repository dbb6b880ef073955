#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "configs/ConfigRecords.h"
#include "core/events/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "progression/tournament/LeaderboardPlayer.h"

namespace twinspot {

class Button;
class Image;
class Node;
class Sprite;
class Text;
class TooltipsService;

// One row of a tournament list: the place badge (the last badge carries the place number), the picture,
// the name, the score and, for a rewarded place, the reward icon whose tap shows what the place pays.
class LeaderboardElement final : public ComponentOf<LeaderboardElement> {
public:
    struct Elements {
        std::vector<Node*> positions;
        std::vector<Node*> rewards;
        Button* rewardButton = nullptr;
        Text* placeText = nullptr;
        Text* nameText = nullptr;
        Text* scoreText = nullptr;
        Image* avatar = nullptr;
        Node* ownHighlight = nullptr;
    };

    LeaderboardElement() = default;
    ~LeaderboardElement() override;

    void SetElements(const Elements& elements);
    // Where a tap on the reward icon shows the tooltip and the content it fills.
    void SetTooltip(TooltipsService* service, Node* content);

    // Shows the competitor at his place; `rewards` gives the place's reward when the score is positive.
    void Fill(std::int32_t place, const LeaderboardPlayer& player, const TournamentRewardsConfig& rewards);
    void SetAvatar(std::shared_ptr<Sprite> sprite);

    // Shows the reward tooltip of the row (the reward icon's tap).
    void OnRewardClick();

    const LeaderboardPlayer& Player() const { return _player; }
    std::int32_t Place() const { return _place; }
    const std::vector<RewardItemInfo>& RewardInfos() const { return _rewardInfos; }

protected:
    void OnDestroy() override;

private:
    std::vector<Ref<Node>> _positions;
    std::vector<Ref<Node>> _rewards;
    Ref<Button> _rewardButton;
    Ref<Text> _placeText;
    Ref<Text> _nameText;
    Ref<Text> _scoreText;
    Ref<Image> _avatar;
    Ref<Node> _ownHighlight;
    Ref<TooltipsService> _tooltips;
    Ref<Node> _tooltipContent;
    Fresh<LeaderboardPlayer> _player;
    Fresh<std::int32_t> _place;
    Fresh<std::vector<RewardItemInfo>> _rewardInfos;
    Fresh<Connection> _rewardClick;
};

} // namespace twinspot
