#include "platform/backend/client/QueuedTransport.h"

#include "engine/app/MainThreadQueue.h"

namespace twinspot {

QueuedTransport::QueuedTransport(MainThreadQueue& mainThread, Exchange exchange)
    : _mainThread(mainThread), _exchange(std::move(exchange)) {}

void QueuedTransport::Send(BackendCall call, ReplyHandler onReply) {
    // The guard is made here, on the main thread; the worker only carries it to the posted work.
    auto deliver = _guard.Guard([onReply = std::move(onReply)](const BackendReply& reply) {
        if (onReply) {
            onReply(reply);
        }
    });
    _worker.Enqueue([this, call = std::move(call), deliver = std::move(deliver)]() mutable {
        _mainThread.Post([reply = _exchange(call), deliver = std::move(deliver)]() mutable { deliver(reply); });
    });
}

} // namespace twinspot
