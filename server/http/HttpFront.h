#pragma once

#include "http/EventServer.h"
#include "service/Service.h"

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace twinspot::server {

struct HttpFrontSettings {
    std::string ContentRoot;
    std::size_t MaxBodyBytes = 64 * 1024;
    bool AccessLog = false;
    int Threads = 8;
    // Reverse proxies whose X-Forwarded-For names the client (and which the per-address connection cap spares).
    std::set<std::string> TrustedProxies;
    bool ReusePort = false;
    std::chrono::milliseconds RequestTimeout{10'000};
    std::chrono::milliseconds IdleTimeout{60'000};
    std::size_t MaxConnectionsPerAddress = 256;
};

// The HTTP face of the service: POST /Client/{Operation} and /Identity/{Provider}/Login into Service::Handle,
// GET /healthz, static files under /Content/ and one access-log line per request (no headers, no query string).
class HttpFront {
public:
    HttpFront(Service& service, HttpFrontSettings settings);
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds; answers the port (useful with port 0) or -1, with the reason in BindError().
    int Bind(const std::string& host, int port);
    const std::string& BindError() const { return _server.BindError(); }
    // Serves until Stop(); blocks.
    bool Serve();
    void Stop();
    std::size_t OpenConnections() const { return _server.OpenConnections(); }

private:
    HttpResponse Route(const HttpRequest& request);
    HttpResponse Call(const HttpRequest& request, std::string operation);
    HttpResponse Content(const std::string& relative) const;

    Service& _service;
    HttpFrontSettings _settings;
    EventServer _server;
};

// The file under root that a /Content/ path names, or nothing when the path is malformed, leaves the root or names
// no regular file.
std::optional<std::string> ResolveContentPath(const std::string& root, const std::string& relative);

} // namespace twinspot::server
