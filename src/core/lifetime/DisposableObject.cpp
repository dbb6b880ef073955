/*
 * The flag goes up before the listeners are told, so a Dispose called from one of them returns at
 * once instead of telling them again.
 */
#include "core/lifetime/DisposableObject.h"

namespace twinspot {

void RunDisposal(IDisposableObject& self, bool& isDisposed, IDisposableObject::DisposedEvent& listeners) {
    if (isDisposed) {
        return;
    }
    isDisposed = true;
    listeners.Invoke(self);
    listeners.Clear();
}

bool DisposableObject::Reuse() {
    if (!_isDisposed) {
        return false;
    }
    _isDisposed = false;
    return true;
}

void DisposableObject::Dispose() { RunDisposal(*this, _isDisposed, _onDisposed); }

} // namespace twinspot
