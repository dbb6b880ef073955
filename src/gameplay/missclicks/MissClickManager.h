#pragma once

#include <cstdint>
#include <memory>

#include "core/events/Connection.h"
#include "core/utils/Vector2.h"

namespace twinspot {

class Container;
class IClock;
class IMissIndicators;
class IOpenWindows;
class ITimer;
class ITimersService;
class IVibration;
class SignalBus;
struct PictureMissedSignal;
struct PlayerMatchFoundSignal;

// The miss-click discipline of a match. Misses close together form a row; a row longer than
// _clicksToChangeLevel is punished with a penalty timer, and once _maxTries penalties were given play
// is blocked. A quiet spell of _clearingDeltaSec forgets the penalties; a find of the player ends the
// row. Times are real time. Lives as long as the gameplay screen: Initialize and Dispose bracket the
// play of each picture, Reset ends a match.
class MissClickManager {
public:
    // Scene values.
    struct Settings {
        std::int32_t _cooldownTimer = 6;
        std::int32_t _maxTries = 2;
        float _clickWarnDeltaSec = 5.0f;
        float _clearingDeltaSec = 20.0f;
        std::int32_t _clicksToChangeLevel = 3;
    };

    MissClickManager() = default;
    explicit MissClickManager(Settings settings) : _settings(settings) {}
    ~MissClickManager();
    MissClickManager(const MissClickManager&) = delete;
    MissClickManager& operator=(const MissClickManager&) = delete;

    // Takes the signal bus, the timers service and the clock; the vibration, the open-windows query and
    // the indicator layer when bound.
    void Inject(Container& container);

    // Listens to the match's finds of the player (they end the row) and misses (each is caught).
    void Initialize();
    // Lifts a block, drops the penalty timer and unsubscribes. Initialize may follow again.
    void Dispose();
    // The per-frame check: while nothing stands in front of the match, asks again for the window of a
    // block or of a running penalty.
    void Check();
    // Counts one miss tapped at the screen position.
    void Catch(Vector2 screenPosition);
    // Forgets the row and the penalties.
    void Reset();

    // Without blocking (a guided match that must end), every row still costs a penalty timer, but the
    // penalties never add up to a block.
    void SetBlocking(bool blocking) { _blocking = blocking; }
    bool Blocking() const { return _blocking; }
    bool GamePlayBlocked() const { return _gamePlayBlocked; }
    // The miss-click window lifts a block after the player bought an aim.
    void SetGamePlayBlocked(bool blocked) { _gamePlayBlocked = blocked; }
    const std::shared_ptr<ITimer>& PenaltyTimer() const { return _timer; }
    std::int32_t CurrentLevel() const { return _currentLevel; }
    std::int32_t CurrentClicksInARow() const { return _currentClicksInARow; }
    const Settings& GetSettings() const { return _settings; }

private:
    void OnPlayerMatchFound(const PlayerMatchFoundSignal& signal);
    void OnPictureMissed(const PictureMissedSignal& signal);
    float Now() const;

    Settings _settings;
    IVibration* _vibration = nullptr;
    SignalBus* _signalBus = nullptr;
    IOpenWindows* _openWindows = nullptr;
    ITimersService* _timersService = nullptr;
    IMissIndicators* _indicators = nullptr;
    const IClock* _clock = nullptr;
    std::int32_t _currentLevel = 0;
    bool _blocking = true;
    float _lastClickDeltaTime = 0.0f;
    std::int32_t _currentClicksInARow = 0;
    std::shared_ptr<ITimer> _timer;
    bool _gamePlayBlocked = false;
    ConnectionList _connections;
};

} // namespace twinspot
