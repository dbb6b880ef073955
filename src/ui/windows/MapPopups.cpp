/*
 * Collects the windows to pop up when the player enters the map. Sources register with an order,
 * and each EnterGlobalMapSignal asks them in that order and hands their windows to the popup
 * chain. Sources stay registered, so every entry asks them again.
 */
#include "ui/windows/MapPopups.h"

#include <algorithm>

#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "ui/windows/PopupChain.h"

namespace twinspot {

MapPopups::MapPopups(std::shared_ptr<PopupChain> chain, std::shared_ptr<SignalBus> signalBus)
    : _chain(std::move(chain)), _signalBus(std::move(signalBus)) {}

MapPopups::~MapPopups() { Dispose(); }

void MapPopups::Inject(Container& container) {
    _chain = container.Resolve<PopupChain>();
    _signalBus = container.Resolve<SignalBus>();
}

void MapPopups::Initialize() {
    // A token other than zero means the subscription exists, so a second call does not add
    // another.
    if (_enterMap.Token() != 0 || _signalBus == nullptr || IsDisposed()) {
        return;
    }
    _enterMap = _signalBus->Subscribe<EnterGlobalMapSignal>(this, &MapPopups::OnEnterGlobalMap);
}

void MapPopups::Register(std::int32_t order, Source source) {
    if (!source || IsDisposed()) {
        return;
    }
    // Kept sorted: after every entry of a lower or equal order, so equal orders keep their registration order.
    const auto at = std::upper_bound(_sources.begin(), _sources.end(), order,
                                     [](std::int32_t value, const Entry& entry) { return value < entry.order; });
    _sources.insert(at, Entry{order, std::move(source)});
}

void MapPopups::OnEnterGlobalMap(const EnterGlobalMapSignal&) { Collect(); }

void MapPopups::Collect() {
    if (_chain == nullptr) {
        return;
    }
    for (const auto& entry : _sources) {
        WindowBase* window = entry.source();
        // A source may return null to show nothing this time, and a window already queued or open
        // is not scheduled twice.
        if (window != nullptr && !_chain->IsScheduledOrOpen(window)) {
            _chain->Schedule(window);
        }
    }
}

void MapPopups::Dispose() {
    if (IsDisposed()) {
        return;
    }
    _enterMap.Disconnect();
    _sources.clear();
    DisposableObject::Dispose();
}

} // namespace twinspot
