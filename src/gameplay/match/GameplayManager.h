#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/lifetime/DisposableObject.h"
#include "gameplay/match/PictureResult.h"
#include "gameplay/pictures/LevelData.h"

namespace twinspot {

class Container;
class Fsm;
class IAsset;
class PvpSystem;
class RemoteConfigController;
class ScoreSystem;
class SignalBus;

// The record of the match being played: the level, the current round and picture, the state of the
// current picture's differences and the player's results for the current round. One long-lived
// instance, made usable for each match again with Reuse.
class GameplayManager final : public DisposableObject {
public:
    static constexpr const char* IsWinBlackboardKey = "IsWin";
    static constexpr const char* IsExitBlackboardKey = "IsExit";

    GameplayManager() = default;
    ~GameplayManager() override;

    void Inject(Container& container);
    // Sets the level, both indices to 0, and makes and initialises a fresh scoring and participant set.
    void Initialize(std::int32_t levelNumber, LevelData levelData);
    // Starts the match: the level's start report, then the match's state machine.
    void Run();
    // A new state machine with the six match states, entered in the first of them.
    void RunFsm();
    // Once: disposes the participants, the state machine and the scoring, then the base disposal.
    void Dispose() override;

    ScoreSystem* GetScoreSystem() const { return _scoreSystem.get(); }
    PvpSystem* GetPvpSystem() const { return _pvpSystem.get(); }
    std::int32_t CurrentRoundIndex() const { return _currentRoundIndex; }
    std::int32_t CurrentPictureIndex() const { return _currentPictureIndex; }
    std::vector<PointData>& PointsData() { return _pointsData; }
    std::vector<PictureResult>& PictureResults() { return _pictureResults; }
    const std::vector<PictureResult>& PictureResults() const { return _pictureResults; }
    std::int32_t LevelNumber() const { return _levelNumber; }
    const twinspot::LevelData& LevelData() const { return _levelData; }
    twinspot::LevelData& MutableLevelData() { return _levelData; }
    bool IsPlaying() const { return _isPlaying; }
    void SetIsPlaying(bool playing) { _isPlaying = playing; }
    const RemoteConfigController* ConfigController() const { return _configController; }
    Fsm* GetFsm() const { return _fsm.get(); }
    // The handles of both images of every picture of the level, while the match holds them.
    std::vector<std::shared_ptr<IAsset>>& ImageAssets() { return _imageAssets; }

    const RoundData& CurrentRound() const;
    const PictureData& CurrentPicture() const;
    bool IsLastPictureOfRound(std::int32_t pictureIndex) const;
    bool IsLastRound() const;

    void IncreaseRound() { ++_currentRoundIndex; }
    void IncreasePicture() { ++_currentPictureIndex; }
    void SetRound(std::int32_t round) { _currentRoundIndex = round; }
    void SetPicture(std::int32_t index) { _currentPictureIndex = index; }
    void ResetPicture() { _currentPictureIndex = -1; }
    // A fresh, all-unfound state for the current picture's differences.
    void ResetPointsData(std::int32_t count);

private:
    Container* _container = nullptr;
    SignalBus* _signalBus = nullptr;
    const RemoteConfigController* _configController = nullptr;
    std::shared_ptr<Fsm> _fsm;
    std::shared_ptr<ScoreSystem> _scoreSystem;
    std::shared_ptr<PvpSystem> _pvpSystem;
    std::int32_t _currentRoundIndex = -1;
    std::int32_t _currentPictureIndex = -1;
    std::vector<PointData> _pointsData;
    std::vector<PictureResult> _pictureResults;
    std::int32_t _levelNumber = 0;
    twinspot::LevelData _levelData;
    bool _isPlaying = false;
    std::vector<std::shared_ptr<IAsset>> _imageAssets;
};

} // namespace twinspot
