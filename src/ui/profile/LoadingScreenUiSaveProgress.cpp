/*
 * Opens the inherited window on its own signal, and closes it once an account is linked without a
 * problem.
 */
#include "ui/profile/LoadingScreenUiSaveProgress.h"

#include "core/signals/SignalBus.h"
#include "gameplay/signals/ApplicationSignals.h"

namespace twinspot {

void LoadingScreenUiSaveProgress::Inject(Container& container) {
    UiSaveProgress::Inject(container);
    if (signalBus != nullptr) {
        // Held apart from the base's connections, which SetSignIns clears.
        _open = signalBus->Subscribe<OpenLoadingSaveProgressSignal>(this, &LoadingScreenUiSaveProgress::OnOpen);
    }
}

void LoadingScreenUiSaveProgress::OnOpen(const OpenLoadingSaveProgressSignal&) { Show(); }

void LoadingScreenUiSaveProgress::OnLinked(const std::string& problem) {
    // The base goes first, so the blocker, buttons and message are updated even when the window
    // then stays open.
    UiSaveProgress::OnLinked(problem);
    if (!IsShown() || !problem.empty()) {
        return;
    }
    Hide();
    if (signalBus != nullptr) {
        signalBus->Fire(LoadingSignInDoneSignal{});
    }
}

void LoadingScreenUiSaveProgress::OnDestroy() {
    _open.Disconnect();
    UiSaveProgress::OnDestroy();
}

} // namespace twinspot
