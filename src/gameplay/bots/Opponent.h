#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "configs/ConfigRecords.h"
#include "core/events/Event.h"
#include "core/lifetime/DisposableObject.h"
#include "gameplay/bots/DifferencesData.h"
#include "gameplay/bots/OpponentType.h"

namespace twinspot {

class Container;
class GameplayManager;
class PlayerInfoController;
class RemoteConfigController;
class SignalBus;
class Sprite;
struct RoundSwitchedSignal;

// A participant of a match: the player or a bot. Every find, whoever makes it, goes through
// DifferenceFound, which records it and sends DifferenceFoundSignal for the scoring.
class Opponent : public DisposableObject {
public:
    Opponent(GameplayManager& gameplayManager, LevelBalanceInfo levelBalanceInfo, OpponentType type);
    ~Opponent() override;

    // Takes the name and icon source, the configuration and the signal bus from the container.
    void Inject(Container& container);

    virtual void Initialize();
    virtual void OnRoundSwitch(const RoundSwitchedSignal& signal);
    void Dispose() override;

    virtual Event<Opponent&>& FoundAllInPicture() = 0;
    virtual Event<Opponent&>& RoundWon() = 0;

    void DifferenceFound(const DifferencesData& data);
    void AddScore(std::int32_t points);
    // True for every difference of a picture before the current one; for the current picture whether
    // it was found; false for later pictures.
    bool IsDiffFound(std::int32_t pictureId, std::int32_t diffId) const;
    void SetCurrentPictureId(std::int32_t id);

    void SetAvatar(std::shared_ptr<Sprite> avatar) { _avatar = std::move(avatar); }
    void SetName(std::string name) { _name = std::move(name); }
    void SetType(twinspot::OpponentType type) { _type = type; }

    std::int32_t CurrentPictureId() const { return _currentPictureId; }
    std::int32_t DiffsInRoundFound() const { return _diffsInRoundFound; }
    const std::shared_ptr<Sprite>& Avatar() const { return _avatar; }
    const std::string& Name() const { return _name; }
    twinspot::OpponentType OpponentType() const { return _type; }
    const std::set<std::int32_t>& DiffsInPicFound() const { return _diffsInPicFound; }
    std::int32_t ScoreCount() const { return _scoreCount; }
    std::int32_t ScoreCurrentLevelCount() const { return _scoreCurrentLevelCount; }
    std::int32_t TotalScore() const { return _scoreCount + _scoreCurrentLevelCount; }

    Event<const DifferencesData&, Opponent&>& SuccessFindDifference() { return _successFindDifference; }
    // The round score changed; the panel listens (one listener at a time).
    Event<Opponent&>& UpdCountMedals() { return _updCountMedals; }

protected:
    PlayerInfoController* playerInfoController = nullptr;
    const RemoteConfigController* configController = nullptr;
    SignalBus* signalBus = nullptr;
    LevelBalanceInfo levelBalanceInfo;
    GameplayManager& gameplayManager;
    RoundInfo currentRoundInfo;

    void SetCurrentRound(std::size_t index);
    void ClearDiffsInPicFound() { _diffsInPicFound.clear(); }

private:
    std::int32_t _currentPictureId = 0;
    std::int32_t _diffsInRoundFound = 0;
    std::shared_ptr<Sprite> _avatar;
    std::string _name;
    twinspot::OpponentType _type;
    std::set<std::int32_t> _diffsInPicFound;
    std::int32_t _scoreCount = 0;
    std::int32_t _scoreCurrentLevelCount = 0;
    bool _subscribedToRounds = false;
    Event<const DifferencesData&, Opponent&> _successFindDifference;
    Event<Opponent&> _updCountMedals;
};

} // namespace twinspot
