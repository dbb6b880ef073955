#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/flow/FutureWatcher.h"
#include "core/futures/IFuture.h"
#include "economy/rewards/FlyRewards.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "gameplay/states/screens/IMatchWinWindow.h"
#include "ui/windows/WindowBase.h"

namespace twinspot {

class Container;
class CurrencyManager;
class WinRewardItem;

// The window of a won match: the score counts up, the coin and energy rewards fade in, and after the
// player's tap the rewards fly to the balances (coins and energy) and to the tournament icon (rating).
// The rewards were booked with the win itself (IWinCommit); the flights only present them. The callback
// runs half a second after the flights' launches are over.
class MatchWinWindow final : public ComponentOf<MatchWinWindow, WindowBase>, public IMatchWinWindow {
public:
    static constexpr float DELAY_AFTER_FLIGHTS = 0.5f;

    MatchWinWindow() = default;
    ~MatchWinWindow() override;

    void Inject(Container& container);
    void SetCurrencyManager(CurrencyManager* currencyManager) { _currencyManager = currencyManager; }
    void SetView(Node* view, Node* rewardsContainer, Node* currenciesPanel, Node* tournamentIcon);
    void SetTexts(Text* tapToContinue, Text* totalMedalCount);
    void SetRewardItemPrefabs(Node* coinItem, Node* energyItem);
    void SetRatingItem(WinRewardItem* item) { _ratingItem = item; }
    void SetTimings(float counterAnimationTime, float rewardsAppearingTime, float tapToContinueAppearingTime);
    FlyRewards& Flights() { return _flyRewards; }
    FlyRewards& RatingFlights() { return _flyRewardsRating; }

    using WindowBase::Show;
    void Show(std::int32_t score, std::int32_t coinReward, std::int32_t energyReward, std::int32_t ratingReward,
              std::function<void()> callback) override;
    // Continues the sequence while it waits for a tap; ignored otherwise.
    void OnTap();
    void Hide() override;

    bool IsWaitingForTap() const { return _waitForTap; }
    bool IsShown() const { return _isShown; }
    WinRewardItem* CoinItem() const { return _coinItem.Get(); }
    WinRewardItem* EnergyItem() const { return _energyItem.Get(); }

protected:
    void OnDestroy() override;

private:
    WinRewardItem* MakeItem(const Ref<Node>& prefab, std::int32_t count);
    void PayRewards();
    void Cancel();

    Ref<Node> _currentView;
    Ref<Node> _rewardsContainer;
    Ref<Node> _currenciesPanel;
    Ref<Node> _tournamentIcon;
    Ref<Text> _tapToContinue;
    Ref<Node> _rewardCoinItemPrefab;
    Ref<Node> _rewardEnergyItemPrefab;
    Ref<Text> _totalMedalCount;
    float _counterAnimationTime = 0.8f;
    float _rewardsAppearingTime = 0.5f;
    float _tapToContinueAppearingTime = 0.5f;
    Ref<WinRewardItem> _ratingItem;
    FlyRewards _flyRewards;
    FlyRewards _flyRewardsRating;
    CurrencyManager* _currencyManager = nullptr;

    Fresh<std::shared_ptr<IFuture>> _showFuture;
    // A watcher's cancel is final, so every Cancel starts a new one.
    struct Watcher {
        std::unique_ptr<FutureWatcher> current = std::make_unique<FutureWatcher>();
    };
    Fresh<Watcher> _futureWatcher;
    Fresh<std::function<void()>> _callback;
    Fresh<Ref<WinRewardItem>> _energyItem;
    Fresh<Ref<WinRewardItem>> _coinItem;
    Fresh<std::int32_t> _energyReward;
    Fresh<std::int32_t> _ratingReward;
    Fresh<std::int32_t> _coinReward;
    Fresh<bool> _wasTap;
    Fresh<bool> _waitForTap;
    Fresh<bool> _flightsLaunched;
    Fresh<bool> _isShown;
};

} // namespace twinspot
