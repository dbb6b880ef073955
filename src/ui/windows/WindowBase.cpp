/*
 * Turns a window's opening and closing into a change of its ScreenRoot's blocking state, followed
 * by a signal on the bus. The blocking changes even without a bus; only the signal is then
 * replaced by a logged error.
 */
#include "ui/windows/WindowBase.h"

#include "core/di/Container.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScreenRoot.h"
#include "ui/windows/WindowSignals.h"

namespace twinspot {

// Only a raw pointer is kept, so the bus must outlive the window's use of it.
void WindowBase::Inject(Container& container) { signalBus = container.Resolve<SignalBus>().get(); }

void WindowBase::Show() {
    ScreenRoot::On(GetNode()).SetBlocking(ScreenRoot::Blocking::Window);
    if (signalBus == nullptr) {
        Log::Error("WindowBase", "a window opened without a signal bus: the windows stack does not count it");
        return;
    }
    signalBus->Fire(WindowOpenedSignal{this});
}

void WindowBase::Hide() {
    ScreenRoot::On(GetNode()).SetBlocking(ScreenRoot::Blocking::None);
    if (signalBus == nullptr) {
        Log::Error("WindowBase", "a window closed without a signal bus");
        return;
    }
    signalBus->Fire(WindowClosedSignal{this});
}

} // namespace twinspot
