/*
 * Shows the window on an open request and passes the version to its text as an argument.
 * Initialize may run again: the subscription is made once, the version is renewed each time.
 */
#include "ui/settings/UiInfoView.h"

#include "core/signals/SignalBus.h"
#include "ui/localisation/StyledTextLocalizationComponentWithParameters.h"
#include "ui/settings/SettingsSignals.h"

namespace twinspot {

void UiInfoView::Initialize(const std::string& version) {
    if (_open.Token() == 0 && signalBus != nullptr) {
        _open = signalBus->Subscribe(this, &UiInfoView::OnOpen);
    }
    if (auto* text = _text.Get()) {
        text->SetArguments({version});
    }
}

void UiInfoView::OnDestroy() {
    _open.Disconnect();
    BaseUiSettingView::OnDestroy();
}

void UiInfoView::OnOpen(const OpenInfoSignal&) { Show(); }

} // namespace twinspot
