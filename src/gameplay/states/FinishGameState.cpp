/*
 * Carries a match from its last picture back to the map. OnEnter reads win or loss from the
 * blackboard and, after a delay or at once, calls StopMatch, which gathers the result and the
 * images into an Ending and shows the matching window. From there the tap drives the Ending alone:
 * Close, Curtained and Opened run in that order, each started by the callback or delay of the step
 * before. The state and the Ending share no mutable data, so the state may be destroyed while the
 * curtains still move.
 */
#include "gameplay/states/FinishGameState.h"

#include <vector>

#include "assets/IAssetsManager.h"
#include "core/di/Container.h"
#include "core/fsm/Fsm.h"
#include "core/log/Log.h"
#include "core/loop/CoroutineService.h"
#include "core/signals/SignalBus.h"
#include "gameplay/bots/Player.h"
#include "gameplay/bots/PvpSystem.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/missclicks/MissClickManager.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/states/screens/ILevelFlow.h"
#include "gameplay/states/screens/IMatchFailWindow.h"
#include "gameplay/states/screens/IMatchWinWindow.h"
#include "gameplay/states/screens/IMiddleScreen.h"
#include "gameplay/states/screens/IThemeMusic.h"
#include "gameplay/states/screens/IWinCommit.h"

namespace twinspot {

// What happens after the result window: it goes on after the machine is gone (the result's receivers
// dispose the match), so it holds what it needs itself. The windows hold it (through the tap callback)
// and it holds them weakly.
struct FinishGameState::Ending : std::enable_shared_from_this<Ending> {
    std::shared_ptr<CoroutineService> coroutineService;
    std::shared_ptr<IMiddleScreen> middleScreen;
    std::shared_ptr<IThemeMusic> theme;
    std::shared_ptr<SignalBus> signalBus;
    // A shared pointer here would close a cycle of window, tap callback, Ending and window, and
    // none of them would be freed.
    std::weak_ptr<IMatchFailWindow> failWindow;
    std::weak_ptr<IMatchWinWindow> winWindow;
    std::shared_ptr<IAssetsManager> assetsManager;
    // Taken over from the GameplayManager, so this object alone has to unload them.
    std::vector<std::shared_ptr<IAsset>> images;
    GameplayResult result;
    bool closing = false;

    // The player tapped the window away: close the curtains (once).
    void Close() {
        if (closing) {
            return;
        }
        closing = true;
        // Each callback of the chain captures a shared pointer to this object, which keeps it
        // alive even after the window has dropped its tap callback.
        middleScreen->Show([self = shared_from_this()] { self->Curtained(); });
    }

    void Curtained() {
        // Delivered inside this call: GameplayController reports the level and disposes the
        // GameplayManager before the next line runs, so nothing after this may rely on the
        // manager.
        signalBus->Fire(GameFinishedSignal{result});
        if (const auto window = winWindow.lock()) {
            window->Hide();
        }
        if (const auto window = failWindow.lock()) {
            window->Hide();
        }
        // The curtains stay closed for 1.5 seconds before they are asked to open, and Opened waits
        // for the end of that movement.
        coroutineService->DelayCall(
            [self = shared_from_this()] { self->middleScreen->Hide([self] { self->Opened(); }); },
            DELAY_DURING_CURTAINS, false);
    }

    void Opened() {
        // The images are released only now, after the result window was hidden and the curtains
        // have opened.
        for (const auto& image : images) {
            assetsManager->UnloadAsset(*image);
        }
        images.clear();
        if (theme) {
            theme->PlayMainTheme();
        }
        // Comes last, because GameplayController counts the game as active until it arrives.
        signalBus->Fire(GameplayFinishedSignal{});
    }
};

// The pending callback captures this state, so it must not outlive it.
FinishGameState::~FinishGameState() { _delay.Stop(); }

// The theme music, the level flow and the win commit are optional: they may stay null and are
// tested before each use. The others are used without a test.
void FinishGameState::Inject(Container& container) {
    _coroutineService = container.Resolve<CoroutineService>();
    _middleScreen = container.Resolve<IMiddleScreen>();
    _theme = container.TryResolve<IThemeMusic>();
    _signalBus = container.Resolve<SignalBus>();
    _manager = container.Resolve<GameplayManager>();
    _missClickManager = container.Resolve<MissClickManager>();
    _failWindow = container.Resolve<IMatchFailWindow>();
    _winWindow = container.Resolve<IMatchWinWindow>();
    _levelFlow = container.TryResolve<ILevelFlow>();
    _winCommit = container.TryResolve<IWinCommit>();
    _assetsManager = container.Resolve<IAssetsManager>();
}

void FinishGameState::OnEnter() {
    Log::Diagnostic("FinishGameState", "Enter Finish state");
    // Without the blackboard key the value stays false, so an unmarked ending counts as a loss.
    bool isWin = false;
    fsm->TryGetBlackboardValue(GameplayManager::IsWinBlackboardKey, isWin);
    if (isWin) {
        // The win is the player's from this moment: a run that ends now keeps it (and pays it once).
        if (_winCommit) {
            _winCommit->CommitWin(_manager->LevelNumber(),
                                  {_levelFlow ? _levelFlow->CompleteCoinReward() : 0, ENERGY_REWARD, PlayerScore()});
        }
        _delay = _coroutineService->DelayCall(WhileEntered([this] { StopMatch(true); }), DELAY_BEFORE_CURTAINS, false);
        return;
    }
    // The differences nobody has left to show end the match at once; otherwise the reveal gets 2
    // seconds before the window.
    const std::vector<Point>& missed = _manager->Differences().ClosedPoints();
    if (missed.empty()) {
        StopMatch(false);
        return;
    }
    _signalBus->Fire(MissedDifferencesRevealSignal{missed});
    _delay = _coroutineService->DelayCall(WhileEntered([this] { StopMatch(false); }), MISSED_REVEAL_TIME, false);
}

void FinishGameState::StopMatch(bool isWin) {
    // Clears the row and the penalties, so that they do not count against the next match.
    _missClickManager->Reset();
    if (_theme) {
        _theme->StopTheme();
    }
    auto ending = std::make_shared<Ending>();
    ending->coroutineService = _coroutineService;
    ending->middleScreen = _middleScreen;
    ending->theme = _theme;
    ending->signalBus = _signalBus;
    ending->failWindow = _failWindow;
    ending->winWindow = _winWindow;
    ending->assetsManager = _assetsManager;
    // The list has to leave the manager before GameFinishedSignal disposes it. A moved-from vector
    // has no guaranteed content, hence the explicit clear after the move.
    ending->images = std::move(_manager->ImageAssets());
    _manager->ImageAssets().clear();
    // Copied into the ending now, while the manager still holds the picture results.
    ending->result = GameplayResult(isWin, _manager->LevelNumber(), _manager->PictureResults());
    bool leave = false;
    if (fsm->TryGetBlackboardValue(GameplayManager::IsExitBlackboardKey, leave)) {
        ending->result.Leave = leave;
    }
    // Same sources as the rewards given to CommitWin in OnEnter; change both together, or the
    // window shows other amounts than were booked. A loss shows no coins.
    const std::int32_t coinReward = isWin && _levelFlow ? _levelFlow->CompleteCoinReward() : 0;
    const std::int32_t score = PlayerScore();
    // This capture is what keeps the ending alive once StopMatch returns.
    auto onTap = [ending] { ending->Close(); };
    if (isWin) {
        _winWindow->Show(score, coinReward, ENERGY_REWARD, score, onTap);
    } else {
        _failWindow->Show(score, ending->result.Leave ? MatchLoss::Left : MatchLoss::Outpaced, onTap);
    }
}

// Gives 0 when the match has no PvpSystem or that has no player.
std::int32_t FinishGameState::PlayerScore() const {
    const Player* player = _manager->GetPvpSystem() ? _manager->GetPvpSystem()->GetPlayer() : nullptr;
    return player ? player->TotalScore() : 0;
}

} // namespace twinspot
