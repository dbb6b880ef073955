#include "http/HttpFront.h"

#include "service/ServerLog.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace twinspot::server {

namespace {

// When the request this worker thread is serving was routed; read by the access log line.
thread_local std::chrono::steady_clock::time_point g_requestStart;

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
    return "application/octet-stream";
}

// Paths go to the log with anything unprintable replaced, so that a hostile path cannot forge log lines.
std::string Printable(const std::string& text) {
    std::string out;
    for (const char c : text.substr(0, 200)) {
        const auto byte = static_cast<unsigned char>(c);
        out.push_back(byte < 0x21 || byte > 0x7e ? '?' : c);
    }
    return out;
}

void Envelope(httplib::Response& res, const Response& answer) {
    res.status = answer.HttpStatus;
    if (answer.RetryAfterSeconds) {
        res.set_header("Retry-After", std::to_string(*answer.RetryAfterSeconds));
    }
    res.set_content(answer.Body, "application/json");
}

// An error the front answers itself (oversized body, wrong method), in the protocol's envelope.
std::string FrontError(int status, const char* error, int code, const std::string& message) {
    const nlohmann::json body = {{"code", status}, {"status", HttpStatusText(status)}, {"error", error}, {"errorCode", code}, {"errorMessage", message}};
    return body.dump();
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
    const auto target = std::filesystem::canonical(base / path, error);
    if (error || !std::filesystem::is_regular_file(target, error)) {
        return std::nullopt;
    }
    // Symbolic links inside the folder may not lead out of it.
    const auto [rootEnd, targetAt] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    if (rootEnd != base.end()) {
        return std::nullopt;
    }
    return target.string();
}

HttpFront::HttpFront(Service& service, std::string contentRoot, std::size_t maxBodyBytes, bool accessLog)
    : _service(service),
      _contentRoot(std::move(contentRoot)),
      _maxBodyBytes(maxBodyBytes),
      _accessLog(accessLog),
      _server(std::make_unique<httplib::Server>()) {
    Route();
}

HttpFront::~HttpFront() = default;

void HttpFront::Route() {
    auto& server = *_server;
    server.set_payload_max_length(_maxBodyBytes);
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);
    server.set_keep_alive_max_count(1000);
    // Headers and body leave in separate writes: without this, Nagle's algorithm holds the body back until the
    // client's delayed acknowledgement, some 40 ms per call.
    server.set_tcp_nodelay(true);

    const auto call = [this](const httplib::Request& req, httplib::Response& res, std::string operation) {
        Request request;
        request.Operation = std::move(operation);
        request.Body = req.body;
        request.ContentType = req.get_header_value("Content-Type");
        request.Authorization = req.get_header_value("X-Authorization");
        request.ReportErrorAsSuccess = req.get_header_value("X-ReportErrorAsSuccess") == "true";
        request.ClientAddress = req.remote_addr;
        Envelope(res, _service.Handle(request));
    };
    server.Post(R"(/Client/([A-Za-z]{1,64}))",
                [call](const httplib::Request& req, httplib::Response& res) { call(req, res, req.matches[1]); });
    server.Post(R"(/Identity/Progress/(Save|Load))", [call](const httplib::Request& req, httplib::Response& res) {
        call(req, res, "Identity/Progress/" + std::string(req.matches[1]));
    });
    server.Post(R"(/Identity/(Facebook|Google|Apple)/Login)", [call](const httplib::Request& req, httplib::Response& res) {
        call(req, res, "Identity/" + std::string(req.matches[1]) + "/Login");
    });
    server.Get("/healthz", [this](const httplib::Request&, httplib::Response& res) {
        const bool healthy = _service.Healthy();
        res.status = healthy ? 200 : 503;
        res.set_content(healthy ? "ok\n" : "database unavailable\n", "text/plain");
    });
    server.Get(R"(/Content/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        const auto file = ResolveContentPath(_contentRoot, req.matches[1]);
        std::ifstream in;
        if (file) {
            in.open(*file, std::ios::binary);
        }
        if (!in.is_open()) {
            res.status = 404;
            res.set_content("not found\n", "text/plain");
            return;
        }
        std::ostringstream data;
        data << in.rdbuf();
        res.set_content(data.str(), ContentTypeOf(*file));
    });
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        if (res.status == 413) {
            res.set_content(FrontError(413, "InvalidParams", 1000, "The request body is too large."), "application/json");
        } else if (res.status == 404) {
            res.set_content(FrontError(404, "APINotFound", 1123, "There is no such operation."), "application/json");
        } else {
            res.set_content(FrontError(res.status, "InvalidParams", 1000, "The request was refused."),
                            "application/json");
        }
        return httplib::Server::HandlerResponse::Handled;
    }));
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content(FrontError(500, "InternalServerError", 1110, "An internal error occurred."),
                        "application/json");
    });
    if (_accessLog) {
        server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
            g_requestStart = std::chrono::steady_clock::now();
            return httplib::Server::HandlerResponse::Unhandled;
        });
        server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            std::string duration = "-";
            if (g_requestStart != std::chrono::steady_clock::time_point{}) {
                char text[32];
                std::snprintf(text, sizeof text, "%.2fms",
                              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_requestStart)
                                  .count());
                duration = text;
                g_requestStart = {};
            }
            ServerLog::Write("access " + Printable(req.remote_addr) + " " + Printable(req.method) + " " +
                             Printable(req.path) + " " + std::to_string(res.status) + " " +
                             std::to_string(res.body.size()) + "B " + duration);
        });
    }
}

int HttpFront::Bind(const std::string& host, int port) {
    if (port == 0) {
        return _server->bind_to_any_port(host);
    }
    return _server->bind_to_port(host, port) ? port : -1;
}

bool HttpFront::Serve() { return _server->listen_after_bind(); }

void HttpFront::Stop() { _server->stop(); }

} // namespace twinspot::server
