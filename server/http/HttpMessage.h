#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace twinspot::server {

// One HTTP/1.x request as the front hands it to its routes.
struct HttpRequest {
    std::string Method;
    // The path of the target, percent-decoded, without its query.
    std::string Path;
    // Header names in lower case, in the order received.
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    bool KeepAlive = true;
    // The client sent "Expect: 100-continue" and waits for the interim answer before its body.
    bool ExpectsContinue = false;
    // The TCP peer's address.
    std::string PeerAddress;

    // The value of the first header of that name (any case); empty when absent.
    std::string Header(std::string_view name) const;
};

struct HttpResponse {
    int Status = 200;
    std::string ContentType = "text/plain";
    std::string Body;
    std::vector<std::pair<std::string, std::string>> Headers;
};

struct HttpLimits {
    std::size_t MaxHeaderBytes = 16 * 1024;
    std::size_t MaxBodyBytes = 64 * 1024;
};

// Reads one request from the front of a receive buffer. Incomplete: more bytes are needed (HeadComplete tells
// whether the head has arrived, for "100 Continue"); Complete: `Consumed` bytes made the request; Refused: the
// bytes can never make an acceptable request, answer `Status` and close.
struct HttpParse {
    enum class State {
        Incomplete,
        Complete,
        Refused
    };
    State Outcome = State::Incomplete;
    std::size_t Consumed = 0;
    int Status = 0;
    bool HeadComplete = false;
    bool ExpectsContinue = false;
};

HttpParse ParseHttpRequest(std::string_view buffer, const HttpLimits& limits, HttpRequest& out);

// The whole response text: status line, Content-Type, Content-Length, the extra headers, the connection header and
// the body.
std::string FormatHttpResponse(const HttpResponse& response, bool keepAlive);

const char* HttpReason(int status);

// Percent-decodes a path; nothing when an escape is malformed.
std::optional<std::string> PercentDecode(std::string_view text);

} // namespace twinspot::server
