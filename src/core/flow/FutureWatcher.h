#pragma once

#include "core/futures/IFuture.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace twinspot {

// A thread-safe set of running futures: each future leaves the set by itself when it ends, on whatever
// thread it ends, while the owner adds futures or cancels them all. The removal listener reaches the
// set through a weak reference, so a future that ends on another thread after the watcher is gone
// does nothing.
class FutureWatcher {
public:
    FutureWatcher();
    FutureWatcher(const FutureWatcher&) = delete;
    FutureWatcher& operator=(const FutureWatcher&) = delete;
    ~FutureWatcher();

    // Watches the future until it ends; an empty one is ignored, one already watched is watched once.
    void AddFuture(const FuturePtr& future);
    // Cancels every watched future. They stay in the set (FuturesCount does not drop): owners call this
    // once, when they are hidden or disposed.
    void CancelFutures();
    // A snapshot of the set.
    std::vector<FuturePtr> Futures() const;
    std::size_t FuturesCount() const;

private:
    struct State {
        mutable std::mutex lock;
        std::unordered_map<const IFuture*, FuturePtr> futures;
    };

    std::shared_ptr<State> _state;
    IFuture::Listener _removal;
};

} // namespace twinspot
