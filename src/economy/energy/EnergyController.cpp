/*
 * Refills the energy currency over time and runs a timed state in which playing costs nothing.
 * Initialize finds the currency, connects the events and reads the record; after that, Update pays
 * due refills outside matches, while HandlePassedTime catches up from the stored time on loading
 * and on resume. Both rely on one convention: the timestamp kept in the record is the moment the
 * next refill is due, not the last one. Without an energy currency, refills, spending and the
 * timed state do nothing.
 */
#include "economy/energy/EnergyController.h"

#include <cmath>

#include "core/log/Log.h"
#include "core/types/TypeName.h"
#include "economy/currencies/CurrencyConstants.h"
#include "economy/currencies/CurrencyManager.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {
namespace {

using Minutes = std::chrono::duration<double, std::ratio<60>>;
using Hours = std::chrono::duration<double, std::ratio<3600>>;
using Seconds = std::chrono::duration<double>;

} // namespace

EnergyController::EnergyController(EnergySettings settings, CurrencyManager& currencies, PlayerProfile& profile,
                                   const IUtcClock& clock, std::function<bool()> isMatchActive)
    : _settings(settings), _currencies(currencies), _profile(profile), _clock(clock),
      _isMatchActive(std::move(isMatchActive)) {}

EnergyController::~EnergyController() {
    // The event handlers point at this object, so they must be disconnected before it goes away.
    Dispose();
}

void EnergyController::Initialize() {
    _energy = _currencies.GetCurrency(CurrencyConstants::ENERGY);
    if (_energy == nullptr) {
        return;
    }
    _resources = &_profile.Data().PlayerResources;
    // Connected before ReadRecord, so that refills made while catching up also notify the
    // listeners.
    _energyUpdated = _energy->Updated.Add(this, &EnergyController::OnEnergyUpdated);
    _recordReset = _profile.RecordReset().Add(this, &EnergyController::ReadRecord);
    ReadRecord();
}

void EnergyController::ReadRecord() {
    HandlePassedTime();
    _infinityEnergyStartTimestamp = _resources->InfinityEnergyStartTimestamp();
    _isInfinity = IsInfinityTimeOn();
}

void EnergyController::ListenToResume(Event<>::Sink resumed) {
    _resumed = resumed.Add([this] { HandlePassedTime(); });
}

void EnergyController::HandlePassedTime() {
    if (_energy == nullptr) {
        return;
    }
    const DateTime now = Now();
    const DateTime stored = _resources->LastEnergyRefillTimestamp();
    // With no stored time the base is now, which gives zero elapsed minutes and no catch-up steps.
    const DateTime base = stored.IsMinValue() ? now : stored;
    _nextRefillTimestamp = base;
    const double minutes = Minutes(now - base).count();
    if (minutes <= 0.0) {
        // The stored time is the next refill, so it is normally ahead by up to one period; further ahead
        // only when the device clock was moved back.
        if (base - now > Period()) {
            Log::Warning(ShortTypeName<EnergyController>(),
                         "the clock is behind the stored refill time " + base.ToRoundTripString() +
                             ": no regeneration until it passes it");
        }
        return;
    }
    // Rounded up because the stored time is itself a due refill. With a period of 30 minutes and
    // 70 minutes passed, refills fell due at 0, 30 and 60 minutes, so 70 / 30 becomes 3 steps.
    const double steps = std::ceil(minutes / static_cast<double>(_settings.refillEveryTimeMinutes));
    // Steps at the maximum change nothing, so the loop ends there however long the absence was.
    for (double i = 0; i < steps && !IsEnergyMaxed(); ++i) {
        RestoreEnergy();
    }
}

void EnergyController::OnGameFinished() {
    // Update pays nothing during a match. Restarting the countdown keeps the next Update from
    // paying for the time spent playing.
    _nextRefillTimestamp = Now() + Period();
}

void EnergyController::Update(float) {
    if (_energy == nullptr || IsMatchActive()) {
        return;
    }
    const DateTime now = Now();
    if (now >= _nextRefillTimestamp) {
        // Late by more than a period (the machine slept, the process was stopped): every step that fell
        // due, not one.
        const auto steps = (now - _nextRefillTimestamp) / Period() + 1;
        for (std::int64_t i = 0; i < steps && !IsEnergyMaxed(); ++i) {
            RestoreEnergy();
        }
    }
    if (!_infinityEnergyStartTimestamp.IsMinValue() && now < _infinityEnergyStartTimestamp) {
        // The clock went back behind the start of the unlimited state: it ends, instead of lasting until
        // the clock catches up again.
        Log::Warning(ShortTypeName<EnergyController>(), "the clock is behind the start of the unlimited energy " +
                                                            _infinityEnergyStartTimestamp.ToRoundTripString() +
                                                            ": it ends");
        _infinityEnergyStartTimestamp = DateTime();
        // Stored as well, so that the ended state does not return with the next ReadRecord.
        _resources->SetInfinityEnergyStartTimestamp(_infinityEnergyStartTimestamp);
    }
    // While the unlimited state lasts, Update sends no notification of its own. Once it has run
    // out the flag drops, and each later Update outside a match notifies.
    if (_isInfinity && IsInfinityTimeOn()) {
        return;
    }
    _isInfinity = false;
    Notify();
}

bool EnergyController::IsEnergyEnough() const {
    // Asks the clock rather than _isInfinity, which can be out of date because Update does not
    // refresh it during a match.
    return IsInfinityTimeOn() ||
           (_energy != nullptr && _energy->IsEnough(static_cast<float>(_settings.playCost)));
}

void EnergyController::SpendPlayCost() {
    // The balance is not checked here, so callers ask IsEnergyEnough first.
    if (_energy != nullptr && !IsInfinityTimeOn()) {
        _energy->Spend(static_cast<float>(_settings.playCost));
    }
}

bool EnergyController::IsInfinityTimeOn() const {
    const DateTime now = Now();
    // The first comparison is needed because a start in the future gives negative hours, which
    // would pass as less than the duration. The end is exclusive: with 2 hours, the state is off
    // at exactly 2 hours.
    return now >= _infinityEnergyStartTimestamp && Hours(now - _infinityEnergyStartTimestamp).count() <
                                                       static_cast<double>(_settings.infinityEnergyDurationHours);
}

void EnergyController::AddInfinityTime() {
    if (_energy == nullptr) {
        return;
    }
    // A call while the state is running starts the full duration again from now; the remaining
    // time is not added.
    _infinityEnergyStartTimestamp = Now();
    _resources->SetInfinityEnergyStartTimestamp(_infinityEnergyStartTimestamp);
    _isInfinity = true;
    Notify();
}

float EnergyController::CalculateTimeForFullRestore() const {
    const double toNext = Seconds(_nextRefillTimestamp - Now()).count();
    const double period = Seconds(Period()).count();
    // One unit arrives at the next refill, hence the -1. With a maximum of 10, a balance of 7, a
    // period of 30 minutes and 10 minutes to go, the result is 10 + 2 × 30 = 70 minutes, given as
    // 4200 seconds. This counts one unit per refill.
    const double missing = static_cast<double>(_settings.maxAmount) - static_cast<double>(CurrentAmount()) - 1.0;
    return static_cast<float>(toNext + period * missing);
}

bool EnergyController::IsEnergyMaxed() const {
    // The balance may lie above the maximum; refills then pause and nothing is taken away.
    return CurrentAmount() >= static_cast<float>(_settings.maxAmount);
}

float EnergyController::CurrentAmount() const {
    return _energy != nullptr ? _energy->Amount() : 0.0f;
}

void EnergyController::Dispose() {
    // Lets the destructor run safely after an explicit Dispose.
    if (IsDisposed()) {
        return;
    }
    _energyUpdated.Disconnect();
    _recordReset.Disconnect();
    _gameFinished.Disconnect();
    _resumed.Disconnect();
    DisposableObject::Dispose();
}

void EnergyController::RestoreEnergy() {
    if (IsEnergyMaxed()) {
        return;
    }
    _energy->Earn(static_cast<float>(_settings.refillAmount));
    // Counted from now and not from the missed due time, so after several catch-up steps the next
    // refill is still one full period ahead.
    _nextRefillTimestamp = Now() + Period();
    _resources->SetLastEnergyRefillTimestamp(_nextRefillTimestamp);
}

void EnergyController::OnEnergyUpdated(float) {
    Notify();
}

void EnergyController::Notify() {
    // The share can exceed 1 when the balance is above the maximum.
    EnergyUpdateNotify.Invoke(CurrentAmount() / static_cast<float>(_settings.maxAmount), false);
}

Ticks EnergyController::Period() const {
    // Minutes become seconds and then ticks, rounded to a whole tick.
    return Ticks(std::llround(static_cast<double>(_settings.refillEveryTimeMinutes) * 60.0 *
                              static_cast<double>(DateTime::TICKS_PER_SECOND)));
}

} // namespace twinspot
