#pragma once

#include <optional>
#include <string>

#include "core/events/Delegate.h"

namespace twinspot {

// One call of the backend protocol: POST {base}/Client/{Operation} with a JSON body ({base}/{Operation} for the
// identity provider's "Identity/{Provider}/Login").
struct BackendCall {
    std::string Operation;
    std::string Body = "{}";
    // Sent as X-Authorization; empty for the login calls.
    std::string SessionTicket;
};

// What came back. HttpStatus 0 means no answer at all (TransportError says why).
struct BackendReply {
    int HttpStatus = 0;
    std::string Body;
    std::string TransportError;
    std::optional<int> RetryAfterSeconds;
};

// Carries calls to a backend. Replies arrive on the main thread, never inside Send.
class IBackendTransport {
public:
    using ReplyHandler = Delegate<void(const BackendReply&)>;

    virtual ~IBackendTransport() = default;
    virtual void Send(BackendCall call, ReplyHandler onReply) = 0;
    // Returns once every call sent so far has its reply waiting for the main thread (headless runs settle
    // on it, so that replies come after the same frames however fast the machine is).
    virtual void WaitIdle() {}
};

} // namespace twinspot
