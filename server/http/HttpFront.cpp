/*
 * Answers HTTP requests by calling the Service, serving static files or reporting health.
 * EventServer runs Route on its request threads, so several requests can be in Route, Call and
 * Content at once, sharing _service and _settings. Route chooses by method and path; Call
 * translates an HTTP request into a service Request and the answer back, and Content reads a file
 * that ResolveContentPath has confined to the content folder. Unknown operations and wrong methods
 * get a JSON error from FrontError without reaching the service.
 */
#include "http/HttpFront.h"

#include "http/ClientAddress.h"
#include "service/ServerLog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace twinspot::server {

namespace {

constexpr std::string_view CLIENT_PREFIX = "/Client/";
constexpr std::string_view CONTENT_PREFIX = "/Content/";

std::string ContentTypeOf(const std::string& path) {
    const auto extension = std::filesystem::path(path).extension().string();
    if (extension == ".json")
        return "application/json";
    if (extension == ".png")
        return "image/png";
    if (extension == ".jpg" || extension == ".jpeg")
        return "image/jpeg";
    if (extension == ".webp")
        return "image/webp";
    if (extension == ".txt")
        return "text/plain; charset=utf-8";
    if (extension == ".ogg")
        return "audio/ogg";
    if (extension == ".wav")
        return "audio/wav";
    // Extensions are compared case-sensitively, so "a.PNG" ends up here as well.
    return "application/octet-stream";
}

// Paths go to the log with anything unprintable replaced, so that a hostile path cannot forge log lines.
std::string Printable(const std::string& text) {
    std::string out;
    for (const char c : text.substr(0, 200)) {
        const auto byte = static_cast<unsigned char>(c);
        // A space is replaced too, because the access line separates its fields with spaces.
        out.push_back(byte < 0x21 || byte > 0x7e ? '?' : c);
    }
    return out;
}

// An error the front answers itself (oversized body, wrong method, unknown path), in the protocol's envelope.
HttpResponse FrontError(int status, const char* error, int code, const std::string& message) {
    const nlohmann::json body = {{"code", status},
                                 {"status", HttpStatusText(status)},
                                 {"error", error},
                                 {"errorCode", code},
                                 {"errorMessage", message}};
    return {status, "application/json", body.dump(), {}};
}

// Given to EventServer as its Refusal, so besides malformed requests it answers those that Sweep
// times out (408) and handlers that throw (500).
HttpResponse Refused(int status) {
    switch (status) {
    case 413: return FrontError(413, "InvalidParams", 1000, "The request body is too large.");
    case 408: return FrontError(408, "InvalidParams", 1000, "The request did not arrive in time.");
    case 500: return FrontError(500, "InternalServerError", 1110, "An internal error occurred.");
    default: return FrontError(status, "InvalidParams", 1000, "The request was refused.");
    }
}

bool IsOperationName(std::string_view name) {
    // Letters only, so a further slash, a dot or a digit in the path means that it names no
    // operation.
    return !name.empty() && name.size() <= 64 &&
           std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// The service operation a POST path names, or nothing.
std::optional<std::string> OperationOf(const std::string& path) {
    if (path.starts_with(CLIENT_PREFIX)) {
        const auto name = path.substr(CLIENT_PREFIX.size());
        return IsOperationName(name) ? std::optional<std::string>(name) : std::nullopt;
    }
    for (const auto* identity : {"/Identity/Progress/Save", "/Identity/Progress/Load", "/Identity/Facebook/Login",
                                 "/Identity/Google/Login", "/Identity/Apple/Login"}) {
        if (path == identity) {
            // Drops only the leading slash: "/Identity/Google/Login" becomes the operation
            // "Identity/Google/Login".
            return path.substr(1);
        }
    }
    return std::nullopt;
}

// Every X-Forwarded-For header, joined as one list.
std::string ForwardedFor(const HttpRequest& request) {
    std::string joined;
    for (const auto& [name, value] : request.Headers) {
        if (name == "x-forwarded-for") {
            // Header order is kept because ClientAddressOf reads the list from the right: "A"
            // followed by "B, C" becomes "A, B, C".
            joined += joined.empty() ? value : ", " + value;
        }
    }
    return joined;
}

} // namespace

std::optional<std::string> ResolveContentPath(const std::string& root, const std::string& relative) {
    if (root.empty() || relative.empty() || relative.size() > 512 || relative.find('\0') != std::string::npos ||
        relative.find('\\') != std::string::npos) {
        return std::nullopt;
    }
    std::filesystem::path path;
    std::stringstream parts(relative);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // Refuses empty parts, "." and "..", and names that start with a dot, so "a//b" and
        // "a/.hidden" both answer nothing before the disk is touched.
        if (part.empty() || part == "." || part == ".." || part.front() == '.') {
            return std::nullopt;
        }
        path /= part;
    }
    std::error_code error;
    const auto base = std::filesystem::canonical(root, error);
    if (error) {
        return std::nullopt;
    }
    // canonical resolves symbolic links and fails when the path does not exist, so a missing file
    // ends here too.
    const auto target = std::filesystem::canonical(base / path, error);
    if (error || !std::filesystem::is_regular_file(target, error)) {
        return std::nullopt;
    }
    // Symbolic links inside the folder may not lead out of it.
    const auto [rootEnd, targetAt] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    // The whole of base must match, component by component. For base /srv/a the target /srv/ab/x
    // already differs at the second name and is refused, while a plain text prefix test would
    // accept it.
    if (rootEnd != base.end()) {
        return std::nullopt;
    }
    return target.string();
}

namespace {

// Settings not copied here, such as MaxConnections, keep the defaults of EventServerSettings.
EventServerSettings ServerSettingsOf(const HttpFrontSettings& settings) {
    EventServerSettings out;
    out.Threads = settings.Threads;
    out.Limits.MaxBodyBytes = settings.MaxBodyBytes;
    out.RequestTimeout = settings.RequestTimeout;
    out.IdleTimeout = settings.IdleTimeout;
    out.MaxConnectionsPerAddress = settings.MaxConnectionsPerAddress;
    out.UncappedAddresses = settings.TrustedProxies;
    out.ReusePort = settings.ReusePort;
    return out;
}

} // namespace

// The server's settings are taken from _settings because the parameter has been moved from by
// then. This needs _settings to be declared before _server, since members are built in declaration
// order.
HttpFront::HttpFront(Service& service, HttpFrontSettings settings)
    : _service(service),
      _settings(std::move(settings)),
      _server([this](const HttpRequest& request) { return Route(request); }, Refused, ServerSettingsOf(_settings)) {}

HttpResponse HttpFront::Route(const HttpRequest& request) {
    const auto start = std::chrono::steady_clock::now();
    HttpResponse response;
    if (request.Method == "POST") {
        if (const auto operation = OperationOf(request.Path)) {
            response = Call(request, *operation);
        } else {
            response = FrontError(404, "APINotFound", 1123, "There is no such operation.");
        }
    } else if (request.Method == "GET" && request.Path == "/healthz") {
        const bool healthy = _service.Healthy();
        response = {healthy ? 200 : 503, "text/plain", healthy ? "ok\n" : "database unavailable\n", {}};
    } else if (request.Method == "GET" && request.Path.starts_with(CONTENT_PREFIX)) {
        response = Content(request.Path.substr(CONTENT_PREFIX.size()));
    } else if (OperationOf(request.Path) || request.Path == "/healthz") {
        // A known path with the wrong method, such as GET on an operation, gets 405 and the method
        // to use in Allow, so it differs from an unknown path.
        response = FrontError(405, "InvalidParams", 1000, "The method is not allowed here.");
        response.Headers.emplace_back("Allow", request.Path == "/healthz" ? "GET" : "POST");
    } else {
        response = FrontError(404, "APINotFound", 1123, "There is no such operation.");
    }
    if (_settings.AccessLog) {
        char duration[32];
        std::snprintf(duration, sizeof duration, "%.2fms",
                      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        ServerLog::Write("access " + Printable(request.PeerAddress) + " " + Printable(request.Method) + " " +
                         Printable(request.Path) + " " + std::to_string(response.Status) + " " +
                         std::to_string(response.Body.size()) + "B " + duration);
    }
    return response;
}

HttpResponse HttpFront::Call(const HttpRequest& http, std::string operation) {
    Request request;
    request.Operation = std::move(operation);
    request.Body = http.Body;
    request.ContentType = http.Header("content-type");
    request.Authorization = http.Header("x-authorization");
    // Only the exact text "true" turns this on; an absent header or "True" leaves it off.
    request.ReportErrorAsSuccess = http.Header("x-reporterrorassuccess") == "true";
    // The service sees the client behind trusted proxies, while the access log in Route shows the
    // direct peer.
    request.ClientAddress = ClientAddressOf(http.PeerAddress, ForwardedFor(http), _settings.TrustedProxies);
    auto answer = _service.Handle(request);
    HttpResponse response{answer.HttpStatus, "application/json", std::move(answer.Body), {}};
    if (answer.RetryAfterSeconds) {
        response.Headers.emplace_back("Retry-After", std::to_string(*answer.RetryAfterSeconds));
    }
    return response;
}

HttpResponse HttpFront::Content(const std::string& relative) const {
    const auto file = ResolveContentPath(_settings.ContentRoot, relative);
    std::ifstream in;
    // A refused path and a file that cannot be opened end in the same 404, so the answer does not
    // tell them apart.
    if (file) {
        in.open(*file, std::ios::binary);
    }
    if (!in.is_open()) {
        return {404, "text/plain", "not found\n", {}};
    }
    std::ostringstream data;
    // The whole file is held in memory before it is sent. An empty file inserts nothing and sets
    // data's failbit, but str() still gives empty text, so the answer is 200 with an empty body.
    data << in.rdbuf();
    return {200, ContentTypeOf(*file), data.str(), {}};
}

int HttpFront::Bind(const std::string& host, int port) { return _server.Bind(host, port); }

// Blocks the calling thread until Stop, and answers false at once when no Bind has succeeded.
bool HttpFront::Serve() { return _server.Serve(); }

void HttpFront::Stop() { _server.Stop(); }

} // namespace twinspot::server
