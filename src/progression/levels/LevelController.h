#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "core/lifetime/DisposableObject.h"
#include "gameplay/states/screens/ILevelFlow.h"

namespace twinspot {

class Container;
class EnergyController;
class GameplayResult;
class IMatchLauncher;
class PlayerProfile;
class PlayerProgressData;
class SignalBus;
struct StartGamePlaySignal;

// The player's progress on the map and the start of matches. The frontier is the number of completed
// levels (the progress record's LastLevelId; a fresh record's -1 reads as 0): the play button starts it,
// and completing it moves it one level on. Starting a level needs the pictures loaded and enough energy;
// a level that cannot be assembled raises ConnectionErrorSignal; a started level costs its energy and
// counts an attempt. The map hands over its levels by episode so that reaching a new episode is saved.
class LevelController : public DisposableObject, public ILevelFlow {
public:
    static constexpr const char* OPEN_STORE_EVENT_ID = "OpenEnergyStore";

    LevelController() = default;
    LevelController(std::shared_ptr<IMatchLauncher> launcher, std::shared_ptr<EnergyController> energy,
                    std::shared_ptr<PlayerProfile> profile, std::shared_ptr<SignalBus> signalBus);
    ~LevelController() override;

    // Takes IMatchLauncher, EnergyController, PlayerProfile and SignalBus.
    void Inject(Container& container);
    void SetCompleteCoinReward(std::int32_t coins) { _completeCoinReward = coins; }
    void SetCompleteRatingReward(std::int32_t rating) { _completeRatingReward = rating; }

    // Reads the progress and listens to the match's end and to StartGamePlaySignal. Once.
    void Initialize();

    // Starts a match of the level; false when it did not start (pictures not loaded, energy short, the
    // level could not be assembled).
    bool OpenPlayView(std::int32_t levelNumber);
    // Asks the map's play button flow to start the frontier level (PlayButtonPressSignal).
    void OpenLastPlayView();
    bool RestartLevel() { return OpenPlayView(_currentLevelNumber); }
    // Records a completion: only the frontier level moves the frontier unless forced.
    void CompleteLevel(std::int32_t number, bool force);
    // Books the win of the match being played: the progress record moves on at once (saved with the
    // win's rewards); LevelCompleted follows when the match hands its result over. Once per match.
    void CommitCompletion();
    // The map's levels in number order: the next levelCount levels belong to episodeNum.
    void AddLevelToList(std::int32_t episodeNum, std::int32_t levelCount);

    std::int32_t LastLevelNum() const override { return _lastLevelNumber; }
    std::int32_t LastEpisodeNum() const { return _lastEpisodeNum; }
    std::int32_t CurrentLevelNum() const { return _currentLevelNumber; }
    std::int32_t CompleteCoinReward() const override { return _completeCoinReward; }
    std::int32_t CompleteRatingReward() const { return _completeRatingReward; }
    PlayerProgressData& PlayerProgress() const;
    double StartLevelTimestamp() const { return _startLevelTimestamp; }

    // A level was completed (its number) and the frontier now stands at LastLevelNum; the map updates
    // its markers and camera from it.
    Event<std::int32_t> LevelCompleted;

    // Leaves the bus and the match's end.
    void Dispose() override;

private:
    void OnCompleted(const GameplayResult& result);
    // The record part of CompleteLevel: true when the completion moved the frontier's record.
    bool RecordCompletion(std::int32_t number, bool force);
    void OnStartGamePlay(const StartGamePlaySignal& signal);

    std::shared_ptr<IMatchLauncher> _launcher;
    std::shared_ptr<EnergyController> _energy;
    std::shared_ptr<PlayerProfile> _profile;
    std::shared_ptr<SignalBus> _signalBus;
    std::int32_t _completeCoinReward = 0;
    std::int32_t _completeRatingReward = 0;
    std::int32_t _lastLevelNumber = 0;
    std::int32_t _currentLevelNumber = 0;
    std::int32_t _lastEpisodeNum = 0;
    // The episode of each level of the map, by level number.
    std::vector<std::int32_t> _levelEpisodes;
    double _startLevelTimestamp = 0.0;
    bool _initialized = false;
    // The match's win was booked (and whether that moved the frontier).
    bool _completionCommitted = false;
    bool _completionMoved = false;
    ConnectionList _connections;
};

} // namespace twinspot
