#pragma once

#include <functional>
#include <memory>

#include "core/lifetime/AliveGuard.h"
#include "platform/backend/client/BackendTransport.h"
#include "platform/backend/client/BackendWorker.h"

namespace twinspot {

class MainThreadQueue;

// A transport whose exchanges run one after another on a worker thread and whose replies are handed to
// the main thread. The exchange function owns what it needs; it is released only after the worker has
// stopped. Replies that arrive after the transport is gone are dropped.
class QueuedTransport final : public IBackendTransport {
public:
    using Exchange = std::function<BackendReply(const BackendCall&)>;

    QueuedTransport(MainThreadQueue& mainThread, Exchange exchange);

    void Send(BackendCall call, ReplyHandler onReply) override;
    void WaitIdle() override { _worker.WaitIdle(); }

private:
    MainThreadQueue& _mainThread;
    AliveGuard _guard;
    Exchange _exchange;
    BackendWorker _worker; // last: joined before the exchange function is released
};

} // namespace twinspot
