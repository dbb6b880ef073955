#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/events/Connection.h"
#include "core/lifetime/DisposableObject.h"

namespace twinspot {

class Container;
class PopupChain;
class SignalBus;
class WindowBase;
struct EnterGlobalMapSignal;

// The windows that features offer when the player comes to the map (a daily reward, a finished tournament,
// ...). A feature registers a source from its own builder; on every EnterGlobalMapSignal each source is
// asked, lowest order first (equal orders in registration order), for the window it wants to show now,
// and those windows go to the popup chain, which opens them one at a time once no other window is in front.
// A window still waiting in the chain or already open is not queued again. A builder resolves MapPopups
// from the scene's container and registers a source that holds its window by Ref (so that a destroyed
// window is never handed out) and returns it only while it has something to show.
class MapPopups : public DisposableObject {
public:
    // The window to show now, or nullptr when the feature has nothing to show.
    using Source = std::function<WindowBase*()>;

    // Suggested orders, so that the map's popups come in a fixed sequence whatever the build order.
    static constexpr std::int32_t TOURNAMENT_END_ORDER = 100;
    static constexpr std::int32_t DAILY_REWARD_ORDER = 200;
    static constexpr std::int32_t OFFER_ORDER = 300;

    MapPopups() = default;
    MapPopups(std::shared_ptr<PopupChain> chain, std::shared_ptr<SignalBus> signalBus);
    ~MapPopups() override;

    // Takes the PopupChain and the SignalBus.
    void Inject(Container& container);
    // Listens to EnterGlobalMapSignal (once).
    void Initialize();

    void Register(std::int32_t order, Source source);
    std::size_t SourceCount() const { return _sources.size(); }

    // Asks every source and schedules what they offer.
    void Collect();

    // Leaves the bus and forgets the sources.
    void Dispose() override;

private:
    struct Entry {
        std::int32_t order = 0;
        Source source;
    };

    void OnEnterGlobalMap(const EnterGlobalMapSignal& signal);

    std::shared_ptr<PopupChain> _chain;
    std::shared_ptr<SignalBus> _signalBus;
    std::vector<Entry> _sources;
    Connection _enterMap;
};

} // namespace twinspot
