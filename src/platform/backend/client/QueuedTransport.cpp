#include "platform/backend/client/QueuedTransport.h"

#include "engine/app/MainThreadQueue.h"

namespace twinspot {

QueuedTransport::QueuedTransport(MainThreadQueue& mainThread, Exchange exchange)
    : _mainThread(mainThread), _alive(std::make_shared<bool>(true)), _exchange(std::move(exchange)) {}

QueuedTransport::~QueuedTransport() { *_alive = false; }

void QueuedTransport::Send(BackendCall call, ReplyHandler onReply) {
    _worker.Enqueue([this, call = std::move(call), onReply = std::move(onReply),
                     alive = std::weak_ptr<bool>(_alive)]() mutable {
        BackendReply reply = _exchange(call);
        _mainThread.Post([alive, reply = std::move(reply), onReply = std::move(onReply)] {
            if (auto flag = alive.lock(); flag && *flag && onReply) {
                onReply(reply);
            }
        });
    });
}

} // namespace twinspot
