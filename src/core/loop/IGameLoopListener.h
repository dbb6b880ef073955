#pragma once

#include "core/lifetime/IDisposableObject.h"

namespace twinspot {

// Anything that may be registered with the game loop. A listener that is disposed while registered is
// dropped by the loop at its next visit, without being called.
class IGameLoopListener : public virtual IDisposableObject {};

// Called once per frame with the frame's scaled (game) delta time in seconds.
class IUpdateListener : public virtual IGameLoopListener {
public:
    virtual void Update(float deltaTime) = 0;
};

// Called once per frame with the frame's real (unscaled) delta time in seconds. The method has its own
// name so that one class can implement both refinements.
class IUpdateRealtimeListener : public virtual IGameLoopListener {
public:
    virtual void UpdateRealtime(float deltaTime) = 0;
};

} // namespace twinspot
