/*
 * Registers the signals of the settings windows on the bus the caller supplies, one Declare per
 * signal type.
 */
#include "ui/settings/SettingsSignals.h"

#include "core/signals/SignalBus.h"

namespace twinspot {

void DeclareSettingsSignals(SignalBus& bus) {
    bus.Declare<OpenProfileWindowSignal>();
    bus.Declare<OpenChangeLanguageWindowSignal>();
    bus.Declare<OpenInfoSignal>();
    bus.Declare<SelectAvaSignal>();
    bus.Declare<ClickAvaSignal>();
}

} // namespace twinspot
