#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/events/Connection.h"
#include "core/loop/IGameLoopListener.h"
#include "gameplay/hittest/TapDetector.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/states/MatchState.h"

namespace twinspot {

class GameLoopService;
class GameplayManager;
class ICompleteView;
class IClock;
class IGameplayScreen;
class Input;
class ISoundEffects;
class IUtcClock;
class MissClickManager;
class PlayerProfile;
class SignalBus;
struct AllRoundDifferencesFoundedSignal;
struct ExitAndLoseGameSignal;
struct IgnoreClicksSignal;

// The play of one picture, in time: every frame a tap is read, placed on the picture by the gameplay
// screen and handed to the match record, which judges and records it; the picture ends when the player
// has found everything, when a bot has cleared the round, or when the player gives up, and the state
// moves the machine on. A picture ends once: whatever arrives after its end is ignored.
class GameplayState final : public MatchState,
                            public IUpdateListener,
                            public std::enable_shared_from_this<GameplayState> {
public:
    static constexpr float SWIPE_DETECTION_LEN = TapDetector::SWIPE_DETECTION_LEN;

    GameplayState();
    ~GameplayState() override;

    void Inject(Container& container) override;

    // The per-frame step, while registered with the game loop.
    void Update(float deltaTime) override;

    // The picture is won; force skips the remaining pictures of the round.
    void Win(bool force);

    // The state outlives its registrations: it is never disposed.
    bool IsDisposed() const override { return false; }
    DisposedEvent::Sink OnDisposed() override { return _onDisposed; }
    bool Reuse() override { return false; }
    void Dispose() override {}

protected:
    void OnEnter() override;
    void OnExit() override;

private:
    void StartPicture();
    void ReadTap();
    void EndPicture(PictureOutcome outcome);
    void OnIgnoreClicks(const IgnoreClicksSignal& signal);
    void OnAllRoundDifferencesFounded(const AllRoundDifferencesFoundedSignal& signal);
    void OnExitAndLoseGame(const ExitAndLoseGameSignal& signal);
    void Subscribe();

    std::shared_ptr<GameLoopService> _gameLoopService;
    std::shared_ptr<GameplayManager> _manager;
    std::shared_ptr<IGameplayScreen> _screen;
    std::shared_ptr<ISoundEffects> _sounds;
    std::shared_ptr<SignalBus> _signalBus;
    std::shared_ptr<ICompleteView> _completeView;
    std::shared_ptr<MissClickManager> _missClickManager;
    std::shared_ptr<PlayerProfile> _player;
    std::shared_ptr<IClock> _clock;
    std::shared_ptr<IUtcClock> _utcClock;
    Input* _input = nullptr;
    TapDetector _tapDetector;
    float _lastDiffTimestamp = 0.0f;
    bool _ignoreClicks = false;
    bool _pictureEnded = false;
    bool _registered = false;
    // The three signals of the playing state, held while it is entered.
    ConnectionList _connections;
    DisposedEvent _onDisposed;
};

} // namespace twinspot
