#pragma once

#include <cstdint>
#include <functional>

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "core/lifetime/DisposableObject.h"
#include "core/loop/IGameLoopListener.h"
#include "core/signals/SignalBus.h"
#include "core/time/IUtcClock.h"
#include "userdata/DateTime.h"

namespace twinspot {

class Currency;
class CurrencyManager;
class PlayerProfile;
class PlayerResourcesData;

// The controller's tunable values (scene data).
struct EnergySettings {
    std::int32_t playCost = 10;
    std::int32_t maxAmount = 10;
    float refillEveryTimeMinutes = 1.5f;
    std::int32_t refillAmount = 1;
    std::int32_t infinityEnergyDurationHours = 1;
};

// The rules around the "Energy" currency: a maximum, regeneration of one step per period of UTC
// wall-clock time (also while the application is closed, caught up at start and on resume), and a
// time-limited unlimited state in which starting a level costs nothing. Inert until Initialize; the
// frame step (Update, registered with the game loop by the owner) does nothing while a match runs.
class EnergyController : public DisposableObject, public IUpdateListener {
public:
    EnergyController(EnergySettings settings, CurrencyManager& currencies, PlayerProfile& profile,
                     const IUtcClock& clock, std::function<bool()> isMatchActive = {});
    ~EnergyController() override;

    // Looks up "Energy", listens to its changes, catches up the time that passed and reads the
    // unlimited state from the player record (again whenever the profile resets the record).
    void Initialize();
    // The end of a match resets the regeneration countdown: subscribe the game's finish signal.
    template <class Signal>
    void SubscribeGameFinished(SignalBus& bus) {
        _gameFinished = bus.Subscribe<Signal>([this](const Signal&) { OnGameFinished(); });
    }
    // Catches up when the application resumes from a pause.
    void ListenToResume(Event<>::Sink resumed);

    // Regenerates the steps that fell due since the stored next-refill time.
    void HandlePassedTime();
    void OnGameFinished();
    void Update(float deltaTime) override;

    bool IsEnergyEnough() const;
    void SpendPlayCost();
    bool IsInfinityTimeOn() const;
    void AddInfinityTime();
    // Seconds until the energy is full: to the next step, plus a period per further missing unit.
    float CalculateTimeForFullRestore() const;
    bool IsEnergyMaxed() const;

    float CurrentAmount() const;
    // Whether the gameplay reports a running match.
    bool IsMatchActive() const { return _isMatchActive && _isMatchActive(); }
    std::int32_t MaxAmount() const { return _settings.maxAmount; }
    std::int32_t PlayCost() const { return _settings.playCost; }
    float RefillEveryTimeMinutes() const { return _settings.refillEveryTimeMinutes; }
    std::int32_t InfinityEnergyDurationHours() const { return _settings.infinityEnergyDurationHours; }
    DateTime InfinityEnergyStartTimestamp() const { return _infinityEnergyStartTimestamp; }
    DateTime NextRefillTimestamp() const { return _nextRefillTimestamp; }
    const IUtcClock& Clock() const { return _clock; }

    // (fill fraction = amount / maximum, a flag that is false when the controller raises it)
    Event<float, bool> EnergyUpdateNotify;

    // Once: stops listening to the currency, the finish signal and the resume event.
    void Dispose() override;

private:
    void ReadRecord();
    void RestoreEnergy();
    void OnEnergyUpdated(float difference);
    void Notify();
    DateTime Now() const { return DateTime::FromUtcTime(_clock.UtcNow()); }
    Ticks Period() const;

    EnergySettings _settings;
    CurrencyManager& _currencies;
    PlayerProfile& _profile;
    const IUtcClock& _clock;
    std::function<bool()> _isMatchActive;
    Connection _energyUpdated;
    Connection _recordReset;
    Connection _gameFinished;
    Connection _resumed;

    Currency* _energy = nullptr;
    PlayerResourcesData* _resources = nullptr;
    DateTime _nextRefillTimestamp;
    DateTime _infinityEnergyStartTimestamp;
    bool _isInfinity = false;
};

} // namespace twinspot
