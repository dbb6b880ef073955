#pragma once

#include "platform/consent/IConsentService.h"

namespace twinspot {

// A consent flow that asks nothing and grants at once, inside the call.
class GrantingConsentService final : public IConsentService {
public:
    void RunConsentFlow(Delegate<void(bool granted)> done) override {
        if (done) {
            done(true);
        }
    }
};

} // namespace twinspot
