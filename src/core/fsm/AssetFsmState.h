#pragma once

#include "core/fsm/FsmState.h"

namespace twinspot {

// A state configured as data rather than built in code. Execute is a per-frame step for such states;
// the machine itself never calls it.
class AssetFsmState : public FsmState {
public:
    virtual void Execute(float deltaTime) = 0;
};

} // namespace twinspot
