#pragma once

#include <chrono>
#include <string>

#include "platform/backend/client/BackendTransport.h"

namespace twinspot {

// Performs one protocol call over HTTP(S) with libcurl, blocking: POST {baseUrl}/Client/{Operation}.
// Meant to run on a worker thread. The session ticket travels only in its header and is never logged.
// libcurl is loaded by the first call; when it cannot be, every call ends with that transport error.
class HttpExchange {
public:
    explicit HttpExchange(std::string baseUrl, std::chrono::seconds timeout = std::chrono::seconds(15));

    BackendReply operator()(const BackendCall& call) const;

    // The base address of a real title: https://{titleId}.playfabapi.com
    static std::string TitleBaseUrl(const std::string& titleId);

private:
    std::string _baseUrl;
    std::chrono::seconds _timeout;
};

} // namespace twinspot
