#pragma once

#include "service/Service.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace twinspot::server {

// The HTTP face of the service: POST /Client/{Operation} and /Identity/{Provider}/Login into Service::Handle,
// GET /healthz, static files under /Content/ and one access-log line per request (no headers, no query string).
class HttpFront {
public:
    HttpFront(Service& service, std::string contentRoot, std::size_t maxBodyBytes, bool accessLog);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds; answers the port (useful with port 0) or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); blocks.
    bool Serve();
    void Stop();

private:
    void Route();

    Service& _service;
    std::string _contentRoot;
    std::size_t _maxBodyBytes;
    bool _accessLog;
    std::unique_ptr<httplib::Server> _server;
};

// The file under root that a /Content/ path names, or nothing when the path is malformed, leaves the root or names
// no regular file.
std::optional<std::string> ResolveContentPath(const std::string& root, const std::string& relative);

} // namespace twinspot::server
