#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "configs/ConfigRecords.h"
#include "core/flow/FutureWatcher.h"
#include "economy/rewards/FlyRewards.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Container;
class CurrencyManager;
class Image;
class Node;
class Sprite;
class Text;

// The reward box of a finished tournament: a tap opens the box, the rewards fly out one after the other to
// their places, a second tap sends them into the balances (which credits them) and the box closes.
class UIReceiveTournamentReward final : public ComponentOf<UIReceiveTournamentReward> {
public:
    struct BoxSprites {
        std::shared_ptr<Sprite> top;
        std::shared_ptr<Sprite> bottom;
    };
    struct Elements {
        Node* view = nullptr;
        Image* boxTop = nullptr;
        Image* boxBottom = nullptr;
        Text* tapToOpenText = nullptr;
        Text* tapToClaimText = nullptr;
        Node* rewardsContainer = nullptr;
        Node* rewardItemTemplate = nullptr;
        Node* placeholderTemplate = nullptr;
        Node* rewardItemAppearPosition = nullptr;
    };
    struct Timing {
        float rewardItemFlyTime = 0.4f;
        float delayBetweenRewardItems = 0.15f;
        float tapToClaimAppearTime = 0.3f;
        float openTime = 0.35f;
    };
    static constexpr float PLACEHOLDER_SPACING = 200.0f;
    static constexpr float DELAY_BEFORE_ITEMS = 0.2f;
    static constexpr float DELAY_AFTER_FLIGHTS = 0.5f;
    static constexpr float OPEN_SCALE = 1.15f;
    static constexpr float OPEN_ALPHA = 0.3f;

    UIReceiveTournamentReward() = default;
    ~UIReceiveTournamentReward() override;

    void SetElements(const Elements& elements);
    void SetBoxSprites(std::vector<BoxSprites> sprites) { _boxSprites = std::move(sprites); }
    void SetTiming(Timing timing) { _timing = timing; }
    void SetCurrencyManager(CurrencyManager* currencies) { _currencies = currencies; }
    FlyRewards& Flights() { return _flyRewards; }

    // Runs the box for the rewards; `done` runs once the rewards were paid and the box has closed.
    void Show(std::vector<RewardItemInfo> rewards, std::int32_t boxRank, std::function<void()> done);
    // A tap on the box: taken unless taps are blocked.
    void OnTap();

    bool IsShown() const { return _isShown; }
    bool IsWaitingForTap() const { return !_blockTaps && _isShown; }

protected:
    void OnDestroy() override;

private:
    void PrepareBox(std::int32_t boxRank);
    void MakePlaceholders();
    FuturePtr FlyItem(std::size_t index);
    void PayRewards();
    void Close();
    void Cancel();

    Ref<Node> _view;
    Ref<Image> _boxTop;
    Ref<Image> _boxBottom;
    Ref<Text> _tapToOpenText;
    Ref<Text> _tapToClaimText;
    Ref<Node> _rewardsContainer;
    Ref<Node> _rewardItemTemplate;
    Ref<Node> _placeholderTemplate;
    Ref<Node> _rewardItemAppearPosition;
    std::vector<BoxSprites> _boxSprites;
    Timing _timing;
    FlyRewards _flyRewards;
    CurrencyManager* _currencies = nullptr;

    Fresh<std::vector<RewardItemInfo>> _rewardInfos;
    Fresh<std::int32_t> _boxRank;
    Fresh<std::vector<Ref<Node>>> _placeholders;
    Fresh<std::vector<Ref<Node>>> _items;
    Fresh<std::function<void()>> _done;
    // A watcher's cancel is final, so every Cancel starts a new one.
    struct Watcher {
        std::unique_ptr<FutureWatcher> current = std::make_unique<FutureWatcher>();
    };
    Fresh<Watcher> _futureWatcher;
    Fresh<bool, true> _blockTaps;
    Fresh<bool> _wasTap;
    Fresh<bool> _flightsLaunched;
    Fresh<bool> _isShown;
};

} // namespace twinspot
