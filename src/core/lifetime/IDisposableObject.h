#pragma once

#include "core/events/Event.h"

namespace twinspot {

// An object with an explicit end of life. Dispose is idempotent; Reuse brings a disposed object back.
// Inherited virtually so that an object can implement several interfaces that are all disposable.
class IDisposableObject {
public:
    using DisposedEvent = Event<IDisposableObject&>;

    virtual ~IDisposableObject() = default;

    virtual bool IsDisposed() const = 0;
    virtual DisposedEvent::Sink OnDisposed() = 0;
    // If disposed: becomes live again (without its former OnDisposed listeners) and returns true.
    virtual bool Reuse() = 0;
    virtual void Dispose() = 0;
};

} // namespace twinspot
