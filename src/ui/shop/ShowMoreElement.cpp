/*
 * Turns a click on the element's button into a ShowMoreSignal on the bus. Initialize must run
 * after SetButton, because it hooks whichever button is set at that moment.
 */
#include "ui/shop/ShowMoreElement.h"

#include "core/signals/SignalBus.h"
#include "engine/ui/Button.h"
#include "gameplay/signals/GameplaySignals.h"

namespace twinspot {

void ShowMoreElement::Initialize(SignalBus* signalBus) {
    _signalBus = signalBus;
    if (Button* button = _button.Get()) {
        _click = button->OnClick().Add(this, &ShowMoreElement::ClickShowMore);
    }
}

void ShowMoreElement::ClickShowMore() {
    if (_signalBus != nullptr) {
        _signalBus->Fire(ShowMoreSignal{});
    }
}

} // namespace twinspot
