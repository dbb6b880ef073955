#pragma once

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "core/futures/Future.h"
#include "engine/assets/AssetOperation.h"

namespace twinspot {

// Completes when a load of the addressable store has finished (inside Run when it already has), told by
// the load itself rather than found by polling every frame.
class WaitOperationFuture final : public Future {
public:
    WaitOperationFuture& Initialize(AssetHandle operation) {
        _operation = std::move(operation);
        return *this;
    }

protected:
    void OnRun() override;
    void OnComplete() override;

private:
    AssetHandle _operation;
    Connection _completed;
};

} // namespace twinspot
