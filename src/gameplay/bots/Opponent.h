#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "configs/ConfigRecords.h"
#include "core/events/Event.h"
#include "core/lifetime/DisposableObject.h"
#include "gameplay/bots/OpponentType.h"

namespace twinspot {

class Container;
class GameplayManager;
class IOpponentProfiles;
class RemoteConfigController;
class SignalBus;
class Sprite;

// A participant of a match: the player or a bot, with his progress through the round and his score.
// The match record (GameplayManager) records every find here, whoever makes it, scores it and publishes it.
class Opponent : public DisposableObject {
public:
    Opponent(GameplayManager& gameplayManager, LevelBalanceInfo levelBalanceInfo, OpponentType type);
    ~Opponent() override = default;

    // Takes the names and portraits, the configuration and the signal bus from the container.
    void Inject(Container& container);

    virtual void Initialize();
    // A new round begins (round index): back to its first picture, the round's score joins the match score.
    virtual void OnRoundSwitch(std::int32_t round);
    void Dispose() override;

    virtual Event<Opponent&>::Sink FoundAllInPicture() = 0;
    virtual Event<Opponent&>::Sink RoundWon() = 0;

    // Records a find of the difference numbered diffId in the current picture.
    void RecordFind(std::int32_t diffId);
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

protected:
    IOpponentProfiles* profiles = nullptr;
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
};

} // namespace twinspot
