/*
 * Keeps one participant's progress and score. Finds build up in a set for the current picture and
 * a counter for the round; changing picture clears the set, and changing round also clears the
 * counter and banks the score.
 */
#include "gameplay/bots/Opponent.h"

#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "gameplay/bots/IOpponentProfiles.h"

namespace twinspot {

Opponent::Opponent(GameplayManager& manager, LevelBalanceInfo balance, twinspot::OpponentType type)
    : levelBalanceInfo(std::move(balance)), gameplayManager(manager), _type(type) {}

void Opponent::Inject(Container& container) {
    // Only raw pointers are kept, so these services must outlive the participant.
    profiles = container.TryResolve<IOpponentProfiles>().get();
    configController = container.TryResolve<RemoteConfigController>().get();
    signalBus = container.Resolve<SignalBus>().get();
}

void Opponent::SetCurrentRound(std::size_t index) {
    // An index past the last round yields a default RoundInfo rather than an invalid access.
    currentRoundInfo = index < levelBalanceInfo.rounds.size() ? levelBalanceInfo.rounds[index] : RoundInfo{};
}

void Opponent::Initialize() {
    SetCurrentRound(0);
    _diffsInPicFound.clear();
    _diffsInRoundFound = 0;
}

void Opponent::RecordFind(std::int32_t diffId) {
    _diffsInPicFound.insert(diffId);
    // Rises on every call, even for a number already in the set, so a find must be recorded once.
    ++_diffsInRoundFound;
}

void Opponent::AddScore(std::int32_t points) { _scoreCount += points; }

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

void Opponent::OnRoundSwitch(std::int32_t) {
    SetCurrentPictureId(0);
    _diffsInRoundFound = 0;
    // Banked before the reset below, which leaves TotalScore unchanged by the switch.
    _scoreCurrentLevelCount += _scoreCount;
    _scoreCount = 0;
}

void Opponent::Dispose() {
    if (IsDisposed()) {
        return;
    }
    _diffsInPicFound.clear();
    DisposableObject::Dispose();
}

} // namespace twinspot
