#pragma once

#include "core/lifetime/IDisposableObject.h"

namespace twinspot {

// Base of plain objects that hold subscriptions or registrations.
// Subclasses overriding Dispose do their own clean-up first and then call DisposableObject::Dispose.
class DisposableObject : public virtual IDisposableObject {
public:
    DisposableObject() = default;
    DisposableObject(const DisposableObject&) = delete;
    DisposableObject& operator=(const DisposableObject&) = delete;

    bool IsDisposed() const override { return _isDisposed; }
    DisposedEvent::Sink OnDisposed() override { return _onDisposed; }
    bool Reuse() override;
    void Dispose() override;

protected:
    void SetDisposed(bool value) { _isDisposed = value; }

private:
    bool _isDisposed = false;
    DisposedEvent _onDisposed;
};

// The disposal steps shared by every disposable base: set the flag, tell the listeners in registration
// order, then forget them. A throwing listener leaves the flag set and the list as it was.
void RunDisposal(IDisposableObject& self, bool& isDisposed, IDisposableObject::DisposedEvent& listeners);

} // namespace twinspot
