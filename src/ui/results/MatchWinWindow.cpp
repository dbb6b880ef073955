/*
 * Runs the win screen as one sequence: count, reward fade, tap prompt, tap, flights, a short
 * delay, then the caller's callback. The steps talk through flags: OnTap sets the one that lets
 * the sequence go on to PayRewards, and the end of the flight futures sets the one that lets it
 * finish. Show and Hide both begin with Cancel, so at most one run is active, and a cancelled run
 * does not reach its callback.
 */
#include "ui/results/MatchWinWindow.h"

#include "core/di/Container.h"
#include "core/flow/CompositeFuture.h"
#include "core/flow/FutureUtils.h"
#include "economy/currencies/CurrencyConstants.h"
#include "economy/currencies/CurrencyManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/utils/NodeUtilities.h"
#include "ui/results/UiTweens.h"
#include "ui/results/WinRewardItem.h"

namespace twinspot {
namespace {

void SetShown(Node* node, bool shown) {
    if (node != nullptr) {
        node->SetActive(shown);
    }
}

} // namespace

MatchWinWindow::~MatchWinWindow() = default;

void MatchWinWindow::Inject(Container& container) {
    WindowBase::Inject(container);
    // Stays null when the container has no currency manager; PayRewards then adds no flights.
    _currencyManager = container.TryResolve<CurrencyManager>().get();
}

void MatchWinWindow::SetView(Node* view, Node* rewardsContainer, Node* currenciesPanel, Node* tournamentIcon) {
    _currentView = view;
    _rewardsContainer = rewardsContainer;
    _currenciesPanel = currenciesPanel;
    _tournamentIcon = tournamentIcon;
}

void MatchWinWindow::SetTexts(Text* tapToContinue, Text* totalMedalCount) {
    _tapToContinue = tapToContinue;
    _totalMedalCount = totalMedalCount;
}

void MatchWinWindow::SetRewardItemPrefabs(Node* coinItem, Node* energyItem) {
    _rewardCoinItemPrefab = coinItem;
    _rewardEnergyItemPrefab = energyItem;
}

void MatchWinWindow::SetTimings(float counterAnimationTime, float rewardsAppearingTime,
                                float tapToContinueAppearingTime) {
    _counterAnimationTime = counterAnimationTime;
    _rewardsAppearingTime = rewardsAppearingTime;
    _tapToContinueAppearingTime = tapToContinueAppearingTime;
}

// Returns null when the prefab or the container is missing, or when the new node has no
// WinRewardItem; in that last case the node still stays in the container. Callers store the result
// in a Ref and check it before use.
WinRewardItem* MatchWinWindow::MakeItem(const Ref<Node>& prefab, std::int32_t count) {
    Node* templateNode = prefab.Get();
    Node* container = _rewardsContainer.Get();
    if (templateNode == nullptr || container == nullptr) {
        return nullptr;
    }
    Node* node = Node::Instantiate(*templateNode, container);
    node->SetActive(true);
    auto* item = node->GetComponent<WinRewardItem>();
    if (item != nullptr) {
        item->SetCount(count);
    }
    return item;
}

void MatchWinWindow::Show(std::int32_t score, std::int32_t coinReward, std::int32_t energyReward,
                          std::int32_t ratingReward, std::function<void()> callback) {
    // Must come before the flags are reset: cancelling a running flight group ends it, and its
    // listener sets _flightsLaunched whatever the reason for the end. Resetting first could leave
    // the flag true for the new run, which would then not wait for its own flights.
    Cancel();
    _coinReward = coinReward;
    _energyReward = energyReward;
    _ratingReward = ratingReward;
    _callback = std::move(callback);
    _wasTap = false;
    _waitForTap = false;
    _flightsLaunched = false;
    if (Node* container = _rewardsContainer.Get()) {
        // Clears the items of an earlier Show, which would otherwise stand beside the new ones.
        TransformExtensions::DestroyAllChildren(*container);
    }
    _energyItem = MakeItem(_rewardEnergyItemPrefab, energyReward);
    _coinItem = MakeItem(_rewardCoinItemPrefab, coinReward);
    SetShown(_currentView.Get(), true);
    if (!_isShown) {
        _isShown = true;
        WindowBase::Show();
    }
    // The balances and the tournament icon stay hidden until PayRewards shows them as the targets
    // of the flights.
    SetShown(_currenciesPanel.Get(), false);
    SetShown(_tournamentIcon.Get(), false);

    Text* tap = _tapToContinue.Get();
    Text* counter = _totalMedalCount.Get();
    CanvasGroup* rewards = _rewardsContainer ? _rewardsContainer->GetComponent<CanvasGroup>() : nullptr;

    auto sequence = std::make_shared<SequenceFuture>();
    // The prompt is switched off and the rewards made transparent before the sequence starts, so
    // neither is visible while the score counts. A missing element just drops its own steps.
    if (tap != nullptr) {
        tap->GetNode().SetActive(false);
    }
    if (rewards != nullptr) {
        rewards->SetAlpha(0.0f);
    }
    if (counter != nullptr) {
        sequence->AddFuture(UiTweens::Count(*counter, 0, score, _counterAnimationTime));
    }
    if (rewards != nullptr) {
        sequence->AddFuture(UiTweens::Fade(*rewards, 0.0f, 1.0f, _rewardsAppearingTime));
    }
    if (tap != nullptr) {
        sequence->AddFuture(UiTweens::Action([tap] { tap->GetNode().SetActive(true); }));
        sequence->AddFuture(UiTweens::Fade(*tap, 0.0f, 1.0f, _tapToContinueAppearingTime));
    }
    // Taps count only from here on; earlier ones are dropped by OnTap. With the default times and
    // all elements set, that is after 0.8 + 0.5 + 0.5 = 1.8 s.
    sequence->AddFuture(UiTweens::Action([this] { _waitForTap = true; }));
    sequence->AddFuture(FutureUtils::WaitWhile([this] { return _wasTap; }));
    sequence->AddFuture(UiTweens::Action([this] { PayRewards(); }));
    sequence->AddFuture(FutureUtils::WaitWhile([this] { return _flightsLaunched; }));
    sequence->AddFuture(UiTweens::Wait(DELAY_AFTER_FLIGHTS));
    sequence->AddListener([this](IFuture& ended) {
        if (ended.IsCancelled()) {
            return;
        }
        // The callback is moved to a local before the call, so it may call Hide, which clears the
        // member, or Show, which stores a new one.
        if (auto done = std::move(_callback)) {
            done();
        }
    });
    _showFuture = sequence;
    // Registered with the watcher before Run, so a Cancel made from within a step already reaches
    // this sequence.
    _futureWatcher.current->AddFuture(sequence);
    sequence->Run();
}

void MatchWinWindow::OnTap() {
    // Clearing the waiting flag at the first tap makes further taps of the same run do nothing.
    if (_waitForTap) {
        _waitForTap = false;
        _wasTap = true;
    }
}

// Runs as a step of the sequence after the tap: swaps the prompt for the balances and starts the
// flights. Their futures go into a separate group, and the sequence learns of its end only through
// _flightsLaunched.
void MatchWinWindow::PayRewards() {
    if (Text* tap = _tapToContinue.Get()) {
        tap->GetNode().SetActive(false);
    }
    SetShown(_currenciesPanel.Get(), true);
    SetShown(_tournamentIcon.Get(), true);
    auto flights = std::make_shared<CompositeFuture>();
    Node* parent = _currentView.Get();
    if (_currencyManager != nullptr && parent != nullptr) {
        // A missing item yields empty references, so its reward is still handed to the flights,
        // only without an icon or a start node.
        const auto from = [](WinRewardItem* item) {
            return item != nullptr ? std::pair{Ref<Image>(item->Icon()), Ref<Node>(item->FxStartPosition())}
                                   : std::pair{Ref<Image>(), Ref<Node>()};
        };
        const auto [coinIcon, coinStart] = from(_coinItem.Get());
        const auto [energyIcon, energyStart] = from(_energyItem.Get());
        const auto [ratingIcon, ratingStart] = from(_ratingItem.Get());
        // The win was booked when it was won: the flights present the rewards, they do not pay them.
        constexpr bool BOOKED = true;
        flights->AddFuture(_flyRewards.Run(
            *_currencyManager, *parent,
            {FlyRewardInfo{CurrencyConstants::SOFT, _coinReward, coinIcon, coinStart, BOOKED},
             FlyRewardInfo{CurrencyConstants::ENERGY, _energyReward, energyIcon, energyStart, BOOKED}}));
        flights->AddFuture(_flyRewardsRating.Run(
            *_currencyManager, *parent,
            {FlyRewardInfo{CurrencyConstants::RATING, _ratingReward, ratingIcon, ratingStart, BOOKED}}));
    }
    flights->AddListener([this](IFuture&) { _flightsLaunched = true; });
    _futureWatcher.current->AddFuture(flights);
    flights->Run();
}

// The new watcher is in place before the old futures are cancelled, so whatever their listeners
// add lands in the new one and is not cancelled along with the rest. The old watcher lives in a
// local until the method ends. Both FlyRewards are cancelled separately, as each keeps its own
// flights.
void MatchWinWindow::Cancel() {
    auto watcher = std::move(_futureWatcher.current);
    _futureWatcher.current = std::make_unique<FutureWatcher>();
    _showFuture.reset();
    watcher->CancelFutures();
    _flyRewards.CancelFlights();
    _flyRewardsRating.CancelFlights();
    _waitForTap = false;
}

void MatchWinWindow::Hide() {
    Cancel();
    // Dropped after Cancel, so a hidden window keeps nothing its caller captured.
    _callback = nullptr;
    SetShown(_currentView.Get(), false);
    if (_isShown) {
        _isShown = false;
        WindowBase::Hide();
    }
}

void MatchWinWindow::OnDestroy() { Cancel(); }

} // namespace twinspot
