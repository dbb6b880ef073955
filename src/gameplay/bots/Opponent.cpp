#include "gameplay/bots/Opponent.h"

#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "gameplay/signals/GameplaySignals.h"
#include "services/backend/PlayerInfoController.h"

namespace twinspot {

Opponent::Opponent(GameplayManager& manager, LevelBalanceInfo balance, twinspot::OpponentType type)
    : levelBalanceInfo(std::move(balance)), gameplayManager(manager), _type(type) {}

Opponent::~Opponent() {
    if (_subscribedToRounds && signalBus) {
        signalBus->Unsubscribe(this, &Opponent::OnRoundSwitch);
    }
}

void Opponent::Inject(Container& container) {
    playerInfoController = container.TryResolve<PlayerInfoController>().get();
    configController = container.TryResolve<RemoteConfigController>().get();
    signalBus = container.Resolve<SignalBus>().get();
}

void Opponent::SetCurrentRound(std::size_t index) {
    currentRoundInfo = index < levelBalanceInfo.rounds.size() ? levelBalanceInfo.rounds[index] : RoundInfo{};
}

void Opponent::Initialize() {
    SetCurrentRound(0);
    _diffsInPicFound.clear();
    _diffsInRoundFound = 0;
    if (signalBus && !_subscribedToRounds) {
        signalBus->Subscribe(this, &Opponent::OnRoundSwitch).Release();
        _subscribedToRounds = true;
    }
}

void Opponent::DifferenceFound(const DifferencesData& data) {
    _successFindDifference.Invoke(data, *data.opponent);
    _diffsInPicFound.insert(data.currentId);
    ++_diffsInRoundFound;
    if (signalBus) {
        signalBus->Fire(DifferenceFoundSignal{data});
    }
}

void Opponent::AddScore(std::int32_t points) {
    _scoreCount += points;
    _updCountMedals.Invoke(*this);
}

bool Opponent::IsDiffFound(std::int32_t pictureId, std::int32_t diffId) const {
    if (pictureId < _currentPictureId) {
        return true;
    }
    return pictureId == _currentPictureId && _diffsInPicFound.contains(diffId);
}

void Opponent::SetCurrentPictureId(std::int32_t id) {
    _currentPictureId = id;
    _diffsInPicFound.clear();
}

void Opponent::OnRoundSwitch(const RoundSwitchedSignal&) {
    SetCurrentPictureId(0);
    _diffsInRoundFound = 0;
    _scoreCurrentLevelCount += _scoreCount;
    _scoreCount = 0;
    _updCountMedals.Invoke(*this);
}

void Opponent::Dispose() {
    if (IsDisposed()) {
        return;
    }
    _diffsInPicFound.clear();
    if (_subscribedToRounds && signalBus) {
        signalBus->Unsubscribe(this, &Opponent::OnRoundSwitch);
        _subscribedToRounds = false;
    }
    DisposableObject::Dispose();
}

} // namespace twinspot
