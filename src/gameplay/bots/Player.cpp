#include "gameplay/bots/Player.h"

#include "core/signals/SignalBus.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/signals/GameplaySignals.h"
#include "services/backend/PlayerInfoController.h"

namespace twinspot {

Player::Player(GameplayManager& manager, LevelBalanceInfo balance)
    : Opponent(manager, std::move(balance), twinspot::OpponentType::Player) {}

Player::~Player() { Unsubscribe(); }

void Player::Initialize() {
    Opponent::Initialize();
    if (signalBus && !_subscribed) {
        signalBus->Subscribe(this, &Player::OnPlayerMatchFound).Release();
        signalBus->Subscribe(this, &Player::OnPictureSwitched).Release();
        _subscribed = true;
    }
    if (playerInfoController) {
        SetName(playerInfoController->PlayerName());
        SetAvatar(playerInfoController->PlayerIcon());
    }
    SetType(twinspot::OpponentType::Player);
    Reuse();
}

void Player::OnPlayerMatchFound(const PlayerMatchFoundSignal& signal) { DifferenceFound(signal.differenceData); }

void Player::OnPictureSwitched(const PictureSwitchedSignal&) {
    SetCurrentPictureId(gameplayManager.CurrentPictureIndex());
}

void Player::Unsubscribe() {
    if (_subscribed && signalBus) {
        signalBus->Unsubscribe(this, &Player::OnPlayerMatchFound);
        signalBus->Unsubscribe(this, &Player::OnPictureSwitched);
    }
    _subscribed = false;
}

void Player::Dispose() {
    if (IsDisposed()) {
        return;
    }
    Unsubscribe();
    ClearDiffsInPicFound();
    Opponent::Dispose();
}

} // namespace twinspot
