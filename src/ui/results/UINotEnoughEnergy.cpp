/*
 * Runs the window that offers energy while the player has too little to play. Show keeps the
 * caller's action and starts a timer for the time a full restore takes, whose ticks refresh the
 * text. The action runs when the timer ends or a purchase goes through, and both paths hide the
 * window first. Hiding drops the timer but not the stored action.
 */
#include "ui/results/UINotEnoughEnergy.h"

#include <chrono>
#include <cmath>

#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "core/timers/ITimersService.h"
#include "core/utils/Format.h"
#include "core/utils/TimeSpanExtensions.h"
#include "economy/currencies/CurrencyConstants.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/energy/EnergyController.h"
#include "gameplay/signals/GameplaySignals.h"
#include "ui/localisation/LocalisationManager.h"

namespace twinspot {

UINotEnoughEnergy::~UINotEnoughEnergy() { DisposeTimer(); }

// Only raw pointers are kept, so something else has to keep the services alive while the window
// uses them. One that can't be resolved stays null, and the code checks for that before use.
void UINotEnoughEnergy::Inject(Container& container) {
    WindowBase::Inject(container);
    Services services;
    services.currencyManager = container.TryResolve<CurrencyManager>().get();
    services.energyController = container.TryResolve<EnergyController>().get();
    services.timersService = container.TryResolve<ITimersService>().get();
    services.signalBus = signalBus;
    services.configController = container.TryResolve<RemoteConfigController>().get();
    services.localisationManager = container.TryResolve<LocalisationManager>().get();
    SetServices(services);
}

void UINotEnoughEnergy::SetServices(const Services& services) {
    _services = services;
    if (services.signalBus != nullptr) {
        signalBus = services.signalBus;
    }
}

void UINotEnoughEnergy::Show(std::function<void()> onBuyAction) {
    _onBuyAction = std::move(onBuyAction);
    // The old countdown goes first, so a second Show can't leave two timers running.
    DisposeTimer();
    _timerPattern = _services.localisationManager != nullptr
                        ? _services.localisationManager->GetLocalization(TIMER_KEY)
                        : std::string("{0}");
    // Forgetting the last text forces a write below, even when the time reads the same but the
    // pattern has changed.
    _shownRemaining.clear();
    if (_services.energyController != nullptr && _services.timersService != nullptr) {
        // Whole seconds, not below zero: 90.8 becomes 90 and -3 becomes 0.
        const float seconds = std::floor(_services.energyController->CalculateTimeForFullRestore());
        const float duration = seconds > 0.0f ? seconds : 0.0f;
        WriteRemaining(duration);
        _timer = _services.timersService->AddTimer(duration, true,
                                                   ITimer::TimerEvent::Listener::Bind(this, &UINotEnoughEnergy::OnTimerTick),
                                                   ITimer::TimerEvent::Listener::Bind(this, &UINotEnoughEnergy::OnTimerDone));
    }
    // Without a configuration the price stays as it was, at first DEFAULT_PRICE (100).
    if (_services.configController != nullptr) {
        _price = _services.configController->CommonConfig.energyRefillPrice;
    }
    if (Text* price = _priceText.Get()) {
        price->SetText(Format::NumberWithSpace(_price));
    }
    if (Node* view = _currentView.Get()) {
        view->SetActive(true);
    }
    // A Show on an open window renews the action, countdown and price, but doesn't run the base's
    // Show again.
    if (!_isShown) {
        _isShown = true;
        WindowBase::Show();
    }
}

void UINotEnoughEnergy::OnTimerTick(ITimer& timer) { WriteRemaining(timer.Remaining()); }

void UINotEnoughEnergy::WriteRemaining(float seconds) {
    const auto span = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds));
    std::string remaining = TimeSpanExtensions::ToFormatString(span, 2);
    // An equal string leaves the text alone, so ticks within the same shown time cost no text
    // update.
    if (remaining == _shownRemaining) {
        return;
    }
    _shownRemaining = std::move(remaining);
    if (Text* text = _timerLocalization.Get()) {
        text->SetText(Format::Indexed(_timerPattern, _shownRemaining));
    }
}

void UINotEnoughEnergy::OnTimerDone(ITimer&) {
    // The energy is full: the play attempt goes on.
    auto action = _onBuyAction;
    // The action runs from the copy, since it may call Show and replace the stored one while
    // running.
    Hide();
    if (action) {
        action();
    }
}

void UINotEnoughEnergy::OnBuyEnergyClick() {
    CurrencyManager* currencies = _services.currencyManager;
    Currency* coins = currencies != nullptr ? currencies->GetCurrency(CurrencyConstants::SOFT) : nullptr;
    Currency* energy = currencies != nullptr ? currencies->GetCurrency(CurrencyConstants::ENERGY) : nullptr;
    if (coins == nullptr || energy == nullptr || _services.energyController == nullptr) {
        return;
    }
    // The window stays open with its countdown running while the shop is asked to open.
    if (!coins->IsEnough(static_cast<float>(_price))) {
        if (_services.signalBus != nullptr) {
            _services.signalBus->Fire(OpenBankSignal{});
        }
        return;
    }
    auto action = _onBuyAction;
    Hide();
    energy->Earn(static_cast<float>(_services.energyController->PlayCost()));
    coins->Spend(static_cast<float>(_price));
    // The action comes last, so the play attempt sees the energy already added.
    if (action) {
        action();
    }
}

void UINotEnoughEnergy::DisposeTimer() {
    if (auto timer = std::move(_timer)) {
        // Disposing empties its listeners: the countdown ends unheard.
        timer->Dispose();
    }
}

void UINotEnoughEnergy::Hide() {
    DisposeTimer();
    if (Node* view = _currentView.Get()) {
        view->SetActive(false);
    }
    if (_isShown) {
        _isShown = false;
        WindowBase::Hide();
    }
}

void UINotEnoughEnergy::OnDestroy() { DisposeTimer(); }

} // namespace twinspot
