#pragma once

#include "core/lifetime/IDisposableObject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"

namespace twinspot {

// Base of scene components that hold subscriptions or registrations: disposable like DisposableObject,
// and disposed when the engine destroys them. Subclasses overriding Dispose clean up first, then call
// DisposableBehaviour::Dispose. A copy (Instantiate) starts live, without listeners.
class DisposableBehaviour : public Component, public virtual IDisposableObject {
public:
    bool IsDisposed() const override { return _isDisposed; }
    DisposedEvent::Sink OnDisposed() override { return _onDisposed; }
    bool Reuse() override;
    void Dispose() override;

protected:
    // The engine destroying the component disposes it (through the virtual Dispose).
    void OnDestroy() override { Dispose(); }

private:
    Fresh<bool> _isDisposed;
    DisposedEvent _onDisposed;
};

} // namespace twinspot
