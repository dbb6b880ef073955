#pragma once

namespace twinspot {

class SignalBus;

// Declares the signals of a match on the map scene's bus.
void DeclareGameplaySignals(SignalBus& bus);

} // namespace twinspot
