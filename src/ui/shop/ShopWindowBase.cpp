/*
 * Opens and closes a shop window with a scale-and-fade animation and keeps the chain of shops
 * opened from one another. A derived window names its predecessor with SetPreviousWindow before
 * OpenWindow, which hides that window's view; CloseWindow brings it back. _isOpened changes at the
 * start of an animation and IsAnimating blocks both calls until it is done, so opening and closing
 * never overlap. Taps on the match are switched off and on by a signal.
 */
#include "ui/shop/ShopWindowBase.h"

#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/futures/IFuture.h"
#include "core/signals/SignalBus.h"
#include "core/utils/Format.h"
#include "economy/currencies/Currency.h"
#include "economy/currencies/CurrencyConstants.h"
#include "economy/currencies/CurrencyManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/signals/GameplaySignals.h"
#include "ui/gameplay/PopupTween.h"
#include "ui/localisation/LocalisationManager.h"

namespace twinspot {

void ShopWindowBase::SetElements(const Elements& elements) {
    _view = elements.view;
    _panel = elements.panel;
    _backdrop = elements.backdrop;
    _header = elements.header;
    _description = elements.description;
    _message = elements.message;
    // Panel, backdrop and view start in the same state a finished close leaves them in: scale 0,
    // alpha 0, view off.
    if (Node* panel = _panel.Get()) {
        panel->SetLocalScale(Vector3{0.0f, 0.0f, 1.0f});
    }
    if (Image* backdrop = _backdrop.Get()) {
        backdrop->SetColor(backdrop->GetColor().WithAlpha(0.0f));
    }
    if (Node* view = _view.Get()) {
        view->SetActive(false);
    }
}

void ShopWindowBase::SetTiming(float maxAlpha, float appearTime, float disappearTime) {
    _maxAlpha = maxAlpha;
    _appearTime = appearTime;
    _disappearTime = disappearTime;
}

void ShopWindowBase::Inject(Container& diContainer) {
    WindowBase::Inject(diContainer);
    configController = diContainer.TryResolve<RemoteConfigController>().get();
    currencies = diContainer.TryResolve<CurrencyManager>().get();
    localisation = diContainer.TryResolve<LocalisationManager>().get();
}

bool ShopWindowBase::IsAnimating() const { return _animation && !_animation->IsDone(); }

// Ignored while an animation runs or the window is already open.
void ShopWindowBase::OpenWindow() {
    if (IsAnimating() || _isOpened) {
        return;
    }
    HidePrevWindow();
    // The view is switched on before the animation starts, since the panel would otherwise grow
    // unseen.
    if (Node* view = _view.Get()) {
        view->SetActive(true);
    }
    SetIgnoreClicks(true);
    WindowBase::Show();
    _isOpened = true;
    Animate(1.0f, _maxAlpha, _appearTime, false);
}

void ShopWindowBase::CloseWindow() {
    if (IsAnimating() || !_isOpened) {
        return;
    }
    _isOpened = false;
    // Taps reach the match again only when no shop is left in front of it.
    ShopWindowBase* previous = _previousShopWindow;
    // The link is used once: a later opening has no predecessor unless SetPreviousWindow is called
    // again.
    _previousShopWindow = nullptr;
    if (previous != nullptr) {
        // The previous shop reappears at once, behind this window's closing animation.
        previous->ShowPrevWindow();
    } else {
        SetIgnoreClicks(false);
    }
    Animate(0.0f, 0.0f, _disappearTime, true);
}

// Only the view is switched off. The previous window still counts as opened, which is why
// ShowPrevWindow can bring it back without OpenWindow or an animation.
void ShopWindowBase::HidePrevWindow() {
    if (ShopWindowBase* previous = _previousShopWindow) {
        if (Node* view = previous->_view.Get()) {
            view->SetActive(false);
        }
    }
}

void ShopWindowBase::ShowPrevWindow() {
    if (Node* view = _view.Get()) {
        view->SetActive(true);
    }
    SetIgnoreClicks(true);
}

void ShopWindowBase::PressAddCoinsButton() {
    if (signalBus != nullptr) {
        // Sends this window along, so that the bank can return to it.
        signalBus->Fire(OpenBankSignal{this});
    }
}

// A null window or one that isn't a shop clears the link. The window itself is refused as its own
// predecessor: closing would then take the branch that keeps the match's taps ignored.
void ShopWindowBase::SetPreviousWindow(WindowBase* window) {
    auto* shop = dynamic_cast<ShopWindowBase*>(window);
    _previousShopWindow = shop != this ? shop : nullptr;
}

// Without a localisation manager the text is the key behind an "@".
std::string ShopWindowBase::Localise(std::string_view key) const {
    return localisation != nullptr ? localisation->GetLocalization(key) : "@" + std::string(key);
}

void ShopWindowBase::ShowMessage(const std::string& text) {
    if (Text* message = _message.Get()) {
        message->SetText(text);
    }
}

std::string ShopWindowBase::Message() const {
    const Text* message = _message.Get();
    return message != nullptr ? message->GetText() : std::string();
}

// An empty description key clears the description instead of being looked up.
void ShopWindowBase::SetHeader(std::string_view headerKey, std::string_view descriptionKey) {
    if (Text* header = _header.Get()) {
        header->SetText(Localise(headerKey));
    }
    if (Text* description = _description.Get()) {
        description->SetText(descriptionKey.empty() ? std::string() : Localise(descriptionKey));
    }
}

void ShopWindowBase::SetCoinsText(Text* coins) { _coinsText = coins; }

// Writes the amount once; a later change of the balance needs another call.
void ShopWindowBase::ShowCoins() {
    Text* text = _coinsText.Get();
    Currency* coins = currencies != nullptr ? currencies->GetCurrency(CurrencyConstants::SOFT) : nullptr;
    if (text != nullptr && coins != nullptr) {
        text->SetText(Format::NumberWithSpace(static_cast<std::int64_t>(coins->Amount())));
    }
}

void ShopWindowBase::Animate(float scale, float alpha, float time, bool closing) {
    if (_animation) {
        _animation->Cancel();
    }
    // The callback does its work only for a close: the view must stay on until the panel has
    // shrunk, and the base window is hidden after that.
    _animation = PopupTween::ScaleAndFade(_panel.Get(), _backdrop.Get(), scale, alpha, time, [this, closing] {
        if (!closing) {
            return;
        }
        if (Node* view = _view.Get()) {
            view->SetActive(false);
        }
        WindowBase::Hide();
    });
}

void ShopWindowBase::SetIgnoreClicks(bool ignore) {
    if (signalBus != nullptr) {
        signalBus->Fire(IgnoreClicksSignal{ignore});
    }
}

// The animation's callback holds a plain pointer to this window, so it has to be cancelled before
// the window goes away.
void ShopWindowBase::OnDestroy() {
    if (auto animation = std::move(_animation)) {
        animation->Cancel();
    }
}

} // namespace twinspot
