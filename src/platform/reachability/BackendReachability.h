#pragma once

#include "platform/backend/client/PlayFabClient.h"
#include "platform/reachability/IReachability.h"

namespace twinspot {

// Online while the backend answered the last call (always, with the embedded backend).
class BackendReachability final : public IReachability {
public:
    explicit BackendReachability(const PlayFabClient& client) : _client(client) {}
    bool IsOnline() const override { return _client.IsReachable(); }

private:
    const PlayFabClient& _client;
};

} // namespace twinspot
