/*
 * Reuse clears the disposed flag and reports whether it was set; Dispose hands flag and listeners
 * to RunDisposal.
 */
#include "engine/behaviours/DisposableBehaviour.h"

#include "core/lifetime/DisposableObject.h"

namespace twinspot {

bool DisposableBehaviour::Reuse() {
    if (!_isDisposed) {
        return false;
    }
    _isDisposed = false;
    return true;
}

void DisposableBehaviour::Dispose() { RunDisposal(*this, _isDisposed, _onDisposed); }

} // namespace twinspot
