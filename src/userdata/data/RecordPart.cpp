/*
 * Fires the dirty signal on a bus resolved from the container; while the bus pointer is null, a
 * change reports nothing.
 */
#include "userdata/data/RecordPart.h"

#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "userdata/signals/PlayerProfileDirtySignal.h"

namespace twinspot {

void RecordPart::Inject(Container& container) {
    _signalBus = container.TryResolve<SignalBus>().get();
}

void RecordPart::RaiseDirty() const {
    if (_signalBus != nullptr) {
        _signalBus->Fire(PlayerProfileDirtySignal{});
    }
}

} // namespace twinspot
