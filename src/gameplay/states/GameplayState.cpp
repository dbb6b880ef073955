/*
 * OnEnter opens the picture and joins the game loop; from then on Update feeds taps to the match
 * record while the signal handlers listen for a cleared round or a player who gives up. Each of
 * these ends goes through EndPicture, and the flag it sets is what taps, handlers and late view
 * callbacks check before they act. After a win the next state is chosen only when the complete
 * view has answered; a loss or an exit moves on at once. OnExit undoes the registration, the
 * miss-click manager and the subscriptions, so that the same object can be entered again.
 */
#include "gameplay/states/GameplayState.h"

#include "core/di/Container.h"
#include "core/fsm/Fsm.h"
#include "core/loop/GameLoopService.h"
#include "core/signals/SignalBus.h"
#include "core/time/IClock.h"
#include "core/time/IUtcClock.h"
#include "engine/frame/Input.h"
#include "gameplay/bots/Player.h"
#include "gameplay/bots/PvpSystem.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/missclicks/MissClickManager.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/states/FinishGameState.h"
#include "gameplay/states/SwitchPictureState.h"
#include "gameplay/states/SwitchRoundState.h"
#include "gameplay/states/screens/ICompleteView.h"
#include "gameplay/states/screens/IGameplayScreen.h"
#include "gameplay/states/screens/ISoundEffects.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {

GameplayState::GameplayState() = default;

GameplayState::~GameplayState() = default;

void GameplayState::Inject(Container& container) {
    _gameLoopService = container.Resolve<GameLoopService>();
    _manager = container.Resolve<GameplayManager>();
    _screen = container.Resolve<IGameplayScreen>();
    _sounds = container.TryResolve<ISoundEffects>();
    _signalBus = container.Resolve<SignalBus>();
    _completeView = container.Resolve<ICompleteView>();
    _missClickManager = container.Resolve<MissClickManager>();
    _player = container.TryResolve<PlayerProfile>();
    _clock = container.Resolve<IClock>();
    _utcClock = container.TryResolve<IUtcClock>();
    // Only a raw pointer is kept, so the Input must outlive this state.
    _input = container.Resolve<Input>().get();
}

void GameplayState::OnEnter() {
    _manager->EnterPicture(_clock->RealTime());
    _pictureEnded = false;
    const PictureData& picture = _manager->CurrentPicture();
    // The picture is marked as used on entry, not at its end, so one that is lost or left half
    // done counts as well.
    if (_player) {
        const UtcTime now = _utcClock ? _utcClock->UtcNow() : SystemUtcClock().UtcNow();
        _player->Data().UsedPictures.Add(picture.Id, static_cast<std::int32_t>(picture.Points.size()),
                                         DateTime::FromUtcTime(now));
    }
    _ignoreClicks = false;
    // shared_from_this needs the state to be owned by a shared_ptr. The flag pairs this call with
    // the Unregister in OnExit and keeps the state from being registered twice.
    if (!_registered) {
        _gameLoopService->Register(shared_from_this());
        _registered = true;
    }
    _missClickManager->Initialize();
    Subscribe();
    // Before the very first picture there is no complete view to take away, so it is only reset
    // and play starts within this call. For later pictures play waits until the view has hidden
    // itself.
    if (_manager->CurrentRoundIndex() == 0 && _manager->CurrentPictureIndex() == 0) {
        _signalBus->Fire(UpdatePictureUiSignal{});
        _completeView->Reset();
        StartPicture();
    } else {
        _completeView->Hide(WhileEntered([this] { StartPicture(); }));
    }
}

void GameplayState::StartPicture() {
    // The signals are already subscribed while the view is still hiding, so a bot may clear the
    // round before play starts. Win then waits for the view with the state still entered, which
    // WhileEntered lets through; without this check the finished picture would be set playing
    // again.
    if (_pictureEnded) {
        return;
    }
    _lastDiffTimestamp = static_cast<float>(_clock->Time());
    _signalBus->Fire(GamePlayStartedSignal{});
    _manager->SetIsPlaying(true);
}

void GameplayState::Update(float /*deltaTime*/) {
    if (!_manager->IsPlaying()) {
        return;
    }
    // Runs before the test of _ignoreClicks, so the miss-click check goes on while taps are being
    // ignored.
    _missClickManager->Check();
    if (_ignoreClicks) {
        return;
    }
    ReadTap();
}

// A tap is judged on release, against the press noted earlier. The press does not end the method,
// so a press and a release that fall in one frame still make a tap.
void GameplayState::ReadTap() {
    if (_input->GetMouseButtonDown(0)) {
        _tapDetector.OnPress(_input->PointerPosition());
    }
    if (!_input->GetMouseButtonUp(0)) {
        return;
    }
    const Vector2 position = _input->PointerPosition();
    const std::optional<PictureTap> tap = _screen->MapToPicture(position);
    if (!tap || !_tapDetector.IsTapOnRelease(position)) {
        return;
    }
    switch (_manager->Tap(*tap)) {
    case OverlapStatus::NotFound:
        // A miss on the picture's frame stays silent, and so does a difference that was already
        // found.
        if (_sounds && !tap->onFrame) {
            _sounds->PlayOnce("error");
        }
        break;
    case OverlapStatus::Found:
        if (_sounds) {
            _sounds->PlayOnce("diff-found");
        }
        // The flag keeps a picture that has already ended from being won, and recorded, a second
        // time.
        if (_manager->IsPictureCleared() && !_pictureEnded) {
            Win(false);
        }
        break;
    case OverlapStatus::Doubled:
        break;
    }
}

// Does not test _pictureEnded itself; both callers in this class do so first. The indices are
// copied now because the callback runs later, when the view is done.
void GameplayState::Win(bool force) {
    const std::int32_t round = _manager->CurrentRoundIndex();
    const std::int32_t picture = _manager->CurrentPictureIndex();
    if (_sounds) {
        _sounds->PlayOnce("win");
    }
    EndPicture(PictureOutcome::Won);
    _completeView->Show(WhileEntered([this, force, round, picture] {
        _signalBus->Fire(FinishPictureSignal{});
        const auto& rounds = _manager->LevelData().RoundsData;
        const auto pictures = static_cast<std::int32_t>(rounds.at(static_cast<std::size_t>(round)).Pictures.size());
        // With two rounds of three pictures, winning picture 1 of round 0 gives 2 < 3 and the next
        // picture; winning picture 2 gives 3 < 3, which fails, then 1 < 2 and the next round. With
        // force, picture 1 goes straight to the next round. In round 1 the last picture gives 2 <
        // 2, so the match is won.
        if (!force && picture + 1 < pictures) {
            fsm->GoToState<SwitchPictureState>();
        } else if (round + 1 < static_cast<std::int32_t>(rounds.size())) {
            fsm->GoToState<SwitchRoundState>();
        } else {
            fsm->SetBlackboardValue(GameplayManager::IsWinBlackboardKey, true);
            fsm->GoToState<FinishGameState>();
        }
    }));
}

void GameplayState::OnAllRoundDifferencesFounded(const AllRoundDifferencesFoundedSignal&) {
    if (_pictureEnded) {
        return;
    }
    _signalBus->Fire(FinishPictureSignal{});
    _manager->SetIsPlaying(false);
    PvpSystem& pvp = *_manager->GetPvpSystem();
    // The round is over for everybody. Unless the player is the last one, the round counts as won
    // and its remaining pictures are skipped; otherwise the match is lost.
    if (pvp.GetLastOpponent() != pvp.GetPlayer()) {
        Win(true);
        return;
    }
    EndPicture(PictureOutcome::LostToBot);
    fsm->SetBlackboardValue(GameplayManager::IsWinBlackboardKey, false);
    fsm->GoToState<FinishGameState>();
}

void GameplayState::OnExitAndLoseGame(const ExitAndLoseGameSignal&) {
    if (_pictureEnded) {
        return;
    }
    EndPicture(PictureOutcome::Left);
    _signalBus->Fire(FinishPictureSignal{});
    // The blackboard is filled before the move, so that both values are there when the finish
    // state is entered.
    fsm->SetBlackboardValue(GameplayManager::IsWinBlackboardKey, false);
    fsm->SetBlackboardValue(GameplayManager::IsExitBlackboardKey, true);
    fsm->GoToState<FinishGameState>();
}

void GameplayState::OnIgnoreClicks(const IgnoreClicksSignal& signal) { _ignoreClicks = signal.IgnoreClicks; }

void GameplayState::EndPicture(PictureOutcome outcome) {
    _pictureEnded = true;
    _manager->FinishPicture(outcome);
}

void GameplayState::OnExit() {
    _manager->SetIsPlaying(false);
    // Set here too, so that the state counts as ended however it was left, until OnEnter clears
    // it.
    _pictureEnded = true;
    if (_registered) {
        _registered = false;
        _gameLoopService->Unregister(*this);
    }
    _missClickManager->Dispose();
    _connections.Clear();
}

void GameplayState::Subscribe() {
    // Connections still held mean the handlers are in place; adding them again would run each
    // handler twice per signal.
    if (!_connections.Empty()) {
        return;
    }
    _connections.Add(
        _signalBus->Subscribe<AllRoundDifferencesFoundedSignal>(this, &GameplayState::OnAllRoundDifferencesFounded));
    _connections.Add(_signalBus->Subscribe<ExitAndLoseGameSignal>(this, &GameplayState::OnExitAndLoseGame));
    _connections.Add(_signalBus->Subscribe<IgnoreClicksSignal>(this, &GameplayState::OnIgnoreClicks));
}

} // namespace twinspot
