#pragma once

#include <memory>

#include "core/events/Connection.h"
#include "gameplay/match/ILevelAnalytics.h"

namespace twinspot {

class Container;
class GameplayManager;
class IClock;
class SignalBus;
struct PictureEndedSignal;
struct PictureSwitchedSignal;
struct PlayerMatchFoundSignal;

// The match's analytics: a listener of the match record's facts that reports them through Analytic
// ("diff_found" for the player's finds, "start_picture" for the second and later pictures of a round,
// "finish_picture" when the play of a picture ends), and the sink of the level's start and finish
// reports.
class MatchAnalytics final : public ILevelAnalytics {
public:
    MatchAnalytics() = default;
    MatchAnalytics(const MatchAnalytics&) = delete;
    MatchAnalytics& operator=(const MatchAnalytics&) = delete;

    // Takes the signal bus, the match record and the clock; the level controller is looked up when a find
    // is reported (it is made after the match's services).
    void Inject(Container& container);
    // Starts listening to the match.
    void Initialize();

    void LevelStarted(const LevelReport& level) override;
    void LevelFinished(const LevelReport& level, const std::string& result, float progress,
                       std::int64_t time) override;

private:
    void OnPlayerMatchFound(const PlayerMatchFoundSignal& signal);
    void OnPictureSwitched(const PictureSwitchedSignal& signal);
    void OnPictureEnded(const PictureEndedSignal& signal);
    std::int64_t SecondsOnPicture() const;

    std::shared_ptr<SignalBus> _signalBus;
    std::shared_ptr<const GameplayManager> _manager;
    std::shared_ptr<const IClock> _clock;
    Container* _container = nullptr;
    ConnectionList _connections;
};

} // namespace twinspot
