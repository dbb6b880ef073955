#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/lifetime/DisposableObject.h"
#include "gameplay/hittest/DifferenceTracker.h"
#include "gameplay/hittest/PictureTap.h"
#include "gameplay/match/PictureResult.h"
#include "gameplay/match/StarsEarningConfig.h"
#include "gameplay/pictures/LevelData.h"

namespace twinspot {

class Container;
class Fsm;
class IAsset;
class IPictureSprites;
class PvpSystem;
class RemoteConfigController;
class ScoreSystem;
class SignalBus;
enum class PictureOutcome : std::int32_t;
struct DifferencesData;

// The one model of the match being played: the level, the current round and picture, the state of the
// current picture's differences, the player's results for the current round, and (through its
// PvpSystem and ScoreSystem) the participants and their scores. It judges the player's taps, records
// every find, and publishes each fact once on the signal bus. One long-lived instance, made usable for
// each match again with Reuse.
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

    // A round begins (the round index was moved): a fresh result per picture, every participant starts
    // the round, then RoundSwitchedSignal.
    void StartRound();
    // The next picture of the round begins: fresh difference state, then PictureSwitchedSignal.
    void StartPicture();
    // Play of the current picture begins at the real time given (the picture's clock for its reports).
    void EnterPicture(double realTime) { _pictureStartTime = realTime; }
    // Judges the player's tap on the current picture. Found: the find is recorded and published
    // (PlayerMatchFoundSignal, then ScoreChangedSignal); NotFound: PictureMissedSignal, unless the tap
    // was on the frame beside the image; Doubled: nothing.
    OverlapStatus Tap(const PictureTap& tap);
    // Records a participant's find, scores it and publishes it: PlayerMatchFoundSignal for the player
    // (point: the difference in image pixels), DifferenceFoundSignal for a bot; then ScoreChangedSignal.
    void RecordFind(const DifferencesData& data, const Point& point = {});
    // True once the player has found every difference of the current picture.
    bool IsPictureCleared() const;
    // The play of the current picture ends with the outcome: no more taps, then PictureEndedSignal.
    void FinishPicture(PictureOutcome outcome);

    ScoreSystem* GetScoreSystem() const { return _scoreSystem.get(); }
    PvpSystem* GetPvpSystem() const { return _pvpSystem.get(); }
    std::int32_t CurrentRoundIndex() const { return _currentRoundIndex; }
    std::int32_t CurrentPictureIndex() const { return _currentPictureIndex; }
    const std::vector<PointData>& PointsData() const { return _pointsData; }
    // The current picture's differences in image pixels: all of them, and those still open.
    const DifferenceTracker& Differences() const { return _differences; }
    double PictureStartTime() const { return _pictureStartTime; }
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

private:
    void ResetPointsData(std::int32_t count);
    void RecordPlayerFind(const Point& point);

    Container* _container = nullptr;
    SignalBus* _signalBus = nullptr;
    const RemoteConfigController* _configController = nullptr;
    std::shared_ptr<const IPictureSprites> _sprites;
    StarsEarningConfig _starsConfig;
    std::shared_ptr<Fsm> _fsm;
    std::shared_ptr<ScoreSystem> _scoreSystem;
    std::shared_ptr<PvpSystem> _pvpSystem;
    std::int32_t _currentRoundIndex = -1;
    std::int32_t _currentPictureIndex = -1;
    std::vector<PointData> _pointsData;
    DifferenceTracker _differences;
    double _pictureStartTime = 0.0;
    std::vector<PictureResult> _pictureResults;
    std::int32_t _levelNumber = 0;
    twinspot::LevelData _levelData;
    bool _isPlaying = false;
    std::vector<std::shared_ptr<IAsset>> _imageAssets;
};

} // namespace twinspot
