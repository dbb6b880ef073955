#pragma once

#include "core/events/Delegate.h"

namespace twinspot {

// The privacy-consent flow of the platform: asks the player (where the law wants it) and reports whether
// data may be collected. The loading routine runs it to its end before anything else.
class IConsentService {
public:
    virtual ~IConsentService() = default;

    // Runs the flow; done gets the player's answer, on the main thread.
    virtual void RunConsentFlow(Delegate<void(bool granted)> done) = 0;

    // Whether the flow has ended with the player's consent: until then nothing is reported and no ad
    // is offered.
    virtual bool IsConsentGiven() const = 0;
};

} // namespace twinspot
