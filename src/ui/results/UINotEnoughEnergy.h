#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Fresh.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "ui/windows/WindowBase.h"

namespace twinspot {

class Container;
class CurrencyManager;
class EnergyController;
class ITimer;
class ITimersService;
class LocalisationManager;
class RemoteConfigController;

// The window that stands in front of the play button while energy is short: it counts down (real time)
// to the moment the energy is full again and then lets the play attempt go on, or sells the play cost of
// energy for the configured coin price.
class UINotEnoughEnergy final : public ComponentOf<UINotEnoughEnergy, WindowBase> {
public:
    static constexpr std::int32_t DEFAULT_PRICE = 100;
    static constexpr const char* TIMER_KEY = "not_enough_energy.timer";

    UINotEnoughEnergy() = default;
    ~UINotEnoughEnergy() override;

    struct Services {
        CurrencyManager* currencyManager = nullptr;
        EnergyController* energyController = nullptr;
        ITimersService* timersService = nullptr;
        SignalBus* signalBus = nullptr;
        const RemoteConfigController* configController = nullptr;
        const LocalisationManager* localisationManager = nullptr;
    };

    void Inject(Container& container);
    void SetServices(const Services& services);
    void SetView(Node* view) { _currentView = view; }
    // The countdown text: the localised pattern of TIMER_KEY with the remaining time as its argument.
    void SetTimerText(Text* text) { _timerLocalization = text; }
    void SetPriceText(Text* text) { _priceText = text; }

    using WindowBase::Show;
    // Keeps the action and shows the countdown and the price.
    void Show(std::function<void()> onBuyAction);
    // Buys the play cost of energy for the price, or opens the coin shop when coins are short.
    void OnBuyEnergyClick();
    void Hide() override;

    std::int32_t Price() const { return _price; }
    bool IsShown() const { return _isShown; }

protected:
    void OnDestroy() override;

private:
    void OnTimerTick(ITimer& timer);
    void OnTimerDone(ITimer& timer);
    void WriteRemaining(float seconds);
    void DisposeTimer();

    Services _services;
    Ref<Text> _timerLocalization;
    Ref<Text> _priceText;
    Ref<Node> _currentView;
    Fresh<std::function<void()>> _onBuyAction;
    Fresh<std::shared_ptr<ITimer>> _timer;
    Fresh<std::int32_t, DEFAULT_PRICE> _price;
    Fresh<std::string> _timerPattern;
    Fresh<std::string> _shownRemaining;
    Fresh<bool> _isShown;
};

} // namespace twinspot
