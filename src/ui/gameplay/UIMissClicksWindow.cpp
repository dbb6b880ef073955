/*
 * Drives the popup for penalised taps and for a blocked match: signals open its panels, while
 * buttons, signals or the end of the countdown close them. Opening goes through ShowPanel and then
 * Animate; closing clears the panel's flag, cancels its running tween and starts one that shrinks
 * it. The miss-click and no-tries panels share one backdrop, so closing either reads the other's
 * flag to decide whether the backdrop stays dark and blocking. Inject has to run before
 * Initialize, which resolves through the container stored there.
 */
#include "ui/gameplay/UIMissClicksWindow.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/flow/CompositeFuture.h"
#include "core/futures/FuturePool.h"
#include "core/signals/SignalBus.h"
#include "core/text/AnimateTimerTextFuture.h"
#include "core/timers/ITimer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/missclicks/MissClickManager.h"
#include "gameplay/signals/GameplaySignals.h"
#include "ui/localisation/StyledTextLocalizationComponentWithParameters.h"
#include "ui/gameplay/HeldFuture.h"
#include "ui/gameplay/IAimPurchase.h"
#include "ui/gameplay/PopupTween.h"

namespace twinspot {
namespace {

// Tweens are given only a target scale, so the zero width and height left here are what a panel
// grows from when it next opens. Null is accepted because the Refs passed in may be empty.
void Collapse(Node* panel) {
    if (panel != nullptr) {
        panel->SetLocalScale(Vector3(0.0f, 0.0f, 1.0f));
        panel->SetActive(false);
    }
}

} // namespace

UIMissClicksWindow::~UIMissClicksWindow() = default;

void UIMissClicksWindow::SetElements(const Elements& elements) {
    _backgroundMissClicksRect = elements.missClicksPanel;
    _backgroundNoTriesRect = elements.noTriesPanel;
    _giveUpRect = elements.giveUpPanel;
    _image = elements.backdrop;
    _penaltiesLeft = elements.penaltiesLeft;
    _timerCounterText = elements.timerCounterText;
    _coinsMissClickPrice = elements.coinsMissClickPrice;
    _coinsNoTryPrice = elements.coinsNoTryPrice;
    Collapse(elements.missClicksPanel);
    Collapse(elements.noTriesPanel);
    Collapse(elements.giveUpPanel);
    // The backdrop starts transparent and lets taps through, or it would swallow them before any
    // panel has opened.
    if (elements.backdrop != nullptr) {
        elements.backdrop->SetAlpha(0.0f);
        elements.backdrop->SetRaycastTarget(false);
    }
}

void UIMissClicksWindow::SetTiming(float maxAlpha, float appearTime, float disappearTime) {
    _maxAlpha = maxAlpha;
    _appearTime = appearTime;
    _disappearTime = disappearTime;
}

void UIMissClicksWindow::Inject(Container& container) {
    WindowBase::Inject(container);
    _container = &container;
    _configController = container.TryResolve<RemoteConfigController>().get();
}

void UIMissClicksWindow::Initialize() {
    // Taken at match start, not when the screen is built: resolving the miss-click manager makes it, and
    // it must find the rest of the scene (its indicator layer) bound by then.
    if (_container != nullptr) {
        _uiMissClickTip = _container->TryResolve<IAimPurchase>().get();
        _missClickManager = _container->TryResolve<MissClickManager>().get();
    }
    // The check for an empty list keeps a second Initialize from subscribing twice; Dispose
    // empties the list, so a later Initialize subscribes again.
    if (_connections.Empty() && signalBus != nullptr) {
        _connections.Add(signalBus->Subscribe(this, &UIMissClicksWindow::OnOpenMissClick));
        _connections.Add(signalBus->Subscribe(this, &UIMissClicksWindow::OnOpenNoTries));
        _connections.Add(signalBus->Subscribe(this, &UIMissClicksWindow::OnCloseAll));
        _connections.Add(signalBus->Subscribe(this, &UIMissClicksWindow::OnRoundSwitched));
        _connections.Add(signalBus->Subscribe(this, &UIMissClicksWindow::OnUsedAimTip));
    }
    _missClickIsOpened = false;
    _noTriesIsOpened = false;
    _giveUpIsOpened = false;
}

void UIMissClicksWindow::Dispose() {
    CloseAll();
    _connections.Clear();
}

// Only cancels, where CloseAll would start new closing tweens on a window that is going away. The
// opening callback and the countdown's listener capture this, so they must not outlive it.
void UIMissClicksWindow::OnDestroy() {
    StopCounter();
    HeldFuture::Cancel(_missClickWindowFuture);
    HeldFuture::Cancel(_noTriesWindowFuture);
}

// Rounds to whole hundredths first, then takes the digits from integers: 2.05 becomes 205 and
// gives "2.05", 1.5 becomes 150 and gives "1.5", 3 gives "3".
std::string UIMissClicksWindow::FormatPrice(float price) {
    const long long hundredths = std::llround(static_cast<double>(price) * 100.0);
    const long long magnitude = hundredths < 0 ? -hundredths : hundredths;
    // The sign is written separately because integer division loses it: -0.25 has magnitude 25,
    // and 25 / 100 is 0.
    std::string text = (hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100);
    const long long cents = magnitude % 100;
    if (cents != 0) {
        text += '.';
        // The tens digit is written even when it is 0, so 5 cents give ".05"; a units digit of 0
        // is dropped, so 50 cents give ".5".
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) {
            text += static_cast<char>('0' + cents % 10);
        }
    }
    return text;
}

// Without a config the price is 0, both on the labels and in what BuyAim passes on.
float UIMissClicksWindow::Price(bool missClick) const {
    if (_configController == nullptr) {
        return 0.0f;
    }
    return missClick ? _configController->CommonConfig.priceMissClick : _configController->CommonConfig.priceNoTry;
}

void UIMissClicksWindow::SetIgnoreClicks(bool ignore) {
    if (signalBus != nullptr) {
        signalBus->Fire(IgnoreClicksSignal{ignore});
    }
}

void UIMissClicksWindow::BlockBehind(bool block) {
    if (Image* backdrop = _image.Get()) {
        backdrop->SetRaycastTarget(block);
    }
}

void UIMissClicksWindow::StopCounter() { HeldFuture::Cancel(_counterTextFuture); }

std::shared_ptr<IFuture> UIMissClicksWindow::Animate(Node* panel, float scale, float alpha, float time,
                                                     std::function<void()> after) {
    return PopupTween::ScaleAndFade(panel, _image.Get(), scale, alpha, time, std::move(after));
}

// Returns the panel so the caller can pass it straight to Animate. A null panel still raises the
// block and stops the taps.
Node* UIMissClicksWindow::ShowPanel(Node* panel) {
    if (panel != nullptr) {
        panel->SetActive(true);
    }
    BlockBehind(true);
    SetIgnoreClicks(true);
    if (Text* price = _coinsNoTryPrice.Get()) {
        price->SetText(FormatPrice(Price(false)));
    }
    return panel;
}

void UIMissClicksWindow::OnOpenMissClick(const OpenMissClickWindowSignal& signal) {
    // Announced once per opening: the windows stack counts every announcement and one close takes one away.
    if (_missClickIsOpened || HeldFuture::IsRunning(_missClickWindowFuture)) {
        return;
    }
    WindowBase::Show();
    _missClickIsOpened = true;
    // warningLeft counts this penalty too: the one after the last counted one is the block.
    if (auto* penaltiesLeft = _penaltiesLeft.Get()) {
        // A warningLeft of 3 shows 2 and 1 shows 0; the max keeps 0 from showing as -1.
        penaltiesLeft->SetArguments({std::to_string(std::max(signal.warningLeft - 1, 0))});
    }
    // Stored before the tween starts, because the callback below reads it once the panel has fully
    // opened.
    _currentTimer = signal.timer;
    Node* panel = ShowPanel(_backgroundMissClicksRect.Get());
    if (Text* price = _coinsMissClickPrice.Get()) {
        price->SetText(FormatPrice(Price(true)));
    }
    _missClickWindowFuture = Animate(panel, 1.0f, _maxAlpha, _appearTime, [this] {
        Text* counter = _timerCounterText.Get();
        if (counter == nullptr || !_currentTimer) {
            return;
        }
        auto countdown = FuturePool::Take<AnimateTimerTextFuture>();
        countdown->Initialize(counter->TextTarget(), _currentTimer);
        auto held = std::make_shared<CompositeFuture>(std::initializer_list<FuturePtr>{countdown});
        // A countdown that runs out closes the panel. A cancelled one must not, since
        // CloseMissClick itself cancels it through StopCounter.
        held->AddListener(IFuture::Listener([this](IFuture& ended) {
            if (!ended.IsCancelled() && _missClickIsOpened) {
                CloseMissClick();
            }
        }));
        // Held before Run, so that StopCounter can already reach it if closing happens during the
        // run.
        _counterTextFuture = held;
        held->Run();
    });
}

// Leaves an open miss-click panel alone, so both can be open at once, each with its own flag,
// tween and Show call.
void UIMissClicksWindow::OnOpenNoTries(const OpenNoTriesWindowSignal&) {
    if (_noTriesIsOpened || HeldFuture::IsRunning(_noTriesWindowFuture)) {
        return;
    }
    WindowBase::Show();
    _noTriesIsOpened = true;
    Node* panel = ShowPanel(_backgroundNoTriesRect.Get());
    _noTriesWindowFuture = Animate(panel, 1.0f, _maxAlpha, _appearTime, {});
}

void UIMissClicksWindow::CloseMissClick() {
    // Returning early here pairs each Hide with one Show, however often closing is asked for.
    if (!_missClickIsOpened) {
        return;
    }
    // Cleared before StopCounter, so a listener called by the cancellation finds the panel already
    // closed.
    _missClickIsOpened = false;
    StopCounter();
    if (Text* counter = _timerCounterText.Get()) {
        counter->SetText("00:00");
    }
    HeldFuture::Cancel(_missClickWindowFuture);
    Ref<Node> panel = _backgroundMissClicksRect;
    // With the no-tries panel still open the backdrop heads for _maxAlpha instead of 0. The
    // callback holds its own Ref to the panel and does not need the window.
    _missClickWindowFuture = Animate(panel.Get(), 0.0f, _noTriesIsOpened ? _maxAlpha : 0.0f, _disappearTime,
                                     [panel] { Collapse(panel.Get()); });
    BlockBehind(_noTriesIsOpened);
    SetIgnoreClicks(false);
    WindowBase::Hide();
}

// `after` runs when the closing tween ends, not at the call. If the block is not open it is
// dropped without running.
void UIMissClicksWindow::CloseNoTries(std::function<void()> after) {
    if (!_noTriesIsOpened) {
        return;
    }
    _noTriesIsOpened = false;
    HeldFuture::Cancel(_noTriesWindowFuture);
    // Picked before _giveUpIsOpened is reset below: the panel on display shrinks, and the other
    // one is collapsed at once.
    Ref<Node> panel = _giveUpIsOpened ? _giveUpRect : _backgroundNoTriesRect;
    if (_giveUpIsOpened) {
        Collapse(_backgroundNoTriesRect.Get());
    } else {
        Collapse(_giveUpRect.Get());
    }
    _giveUpIsOpened = false;
    _noTriesWindowFuture = Animate(panel.Get(), 0.0f, _missClickIsOpened ? _maxAlpha : 0.0f, _disappearTime,
                                   [panel, after = std::move(after)] {
                                       Collapse(panel.Get());
                                       if (after) {
                                           after();
                                       }
                                   });
    BlockBehind(_missClickIsOpened);
    SetIgnoreClicks(false);
    WindowBase::Hide();
}

// With both open, the first close still sees the no-tries flag and keeps the backdrop blocking;
// the second finds both flags down and releases it.
void UIMissClicksWindow::CloseAll() {
    CloseMissClick();
    CloseNoTries();
}

void UIMissClicksWindow::BuyAim(float price) {
    // A purchase that fails has opened the coin shop over the window: the penalty or the block it was meant
    // to end stays, and so does the window, for when the player comes back from the shop.
    if (_uiMissClickTip == nullptr || !_uiMissClickTip->BuyTip(price)) {
        return;
    }
    if (_missClickManager != nullptr) {
        _missClickManager->SetGamePlayBlocked(false);
    }
    if (_currentTimer) {
        auto timer = std::move(_currentTimer);
        timer->Dispose();
    }
    // If an aim signal has already closed the no-tries panel, its flag is down and this does
    // nothing more for it.
    CloseAll();
}

void UIMissClicksWindow::AimMissClick() { BuyAim(Price(true)); }

void UIMissClicksWindow::AimNoTryClick() { BuyAim(Price(false)); }

// The old tween is cancelled first, or it could go on scaling the panel being collapsed. Show and
// Hide are not called, as the window stays open throughout; the new tween also completes a
// backdrop fade that the swap cut short.
void UIMissClicksWindow::SwapBlockPanels(Node* from, Node* to) {
    HeldFuture::Cancel(_noTriesWindowFuture);
    Collapse(from);
    if (to != nullptr) {
        to->SetActive(true);
    }
    _noTriesWindowFuture = Animate(to, 1.0f, _maxAlpha, _appearTime, {});
}

void UIMissClicksWindow::CloseNoTriesClick() {
    if (!_noTriesIsOpened || _giveUpIsOpened) {
        return;
    }
    // _noTriesIsOpened stays true during the confirmation, so CloseNoTries can end the block from
    // either panel.
    _giveUpIsOpened = true;
    SwapBlockPanels(_backgroundNoTriesRect.Get(), _giveUpRect.Get());
}

void UIMissClicksWindow::CancelGiveUpClick() {
    if (!_giveUpIsOpened) {
        return;
    }
    _giveUpIsOpened = false;
    SwapBlockPanels(_giveUpRect.Get(), _backgroundNoTriesRect.Get());
}

void UIMissClicksWindow::ConfirmGiveUpClick() {
    if (!_giveUpIsOpened) {
        return;
    }
    // The bus is copied to a local so the callback does not capture the window. The match is lost
    // only after the panel has shrunk.
    SignalBus* bus = signalBus;
    CloseNoTries([bus] {
        if (bus != nullptr) {
            bus->Fire(ExitAndLoseGameSignal{});
        }
    });
}

// Closes the give-up confirmation too if it is showing, but leaves the miss-click panel open.
void UIMissClicksWindow::OnUsedAimTip(const UsedAimTipSignal&) {
    if (_noTriesIsOpened) {
        CloseNoTries();
    }
}

} // namespace twinspot
