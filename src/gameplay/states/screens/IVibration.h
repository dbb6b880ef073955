#pragma once

namespace twinspot {

// Short haptic pulses behind the player's vibration switch.
class IVibration {
public:
    virtual ~IVibration() = default;

    // The short pulse given on every miss-click.
    virtual void VibratePeek() = 0;
};

} // namespace twinspot
