/*
 * Sends blocking POST requests over one loopback socket and hands back the status and the body.
 * The constructor connects or throws, and the same socket then serves one Post after another. Each
 * Post writes its whole request, then reads until one complete answer sits in the buffer, cuts
 * that answer out and leaves the rest for the next call.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace twinspot::server::bench {

// A minimal keep-alive HTTP/1.1 client over one loopback socket, the same kind of client as RedisConnection: one
// write per request, the answer read whole by its Content-Length.
class HttpConnection {
public:
    explicit HttpConnection(int port) : _socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (_socket < 0 || ::connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("cannot connect to twinspot-server");
        }
        // Turns off Nagle's algorithm, so that a small request leaves at once and its delay does
        // not enter the latency.
        int one = 1;
        setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~HttpConnection() { ::close(_socket); }
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // POSTs the body; answers the status, with the answer's body in `body`.
    int Post(const std::string& path, const std::string& ticket, const std::string& request, std::string& body) {
        std::string out = "POST " + path + " HTTP/1.1\r\nHost: bench\r\nContent-Type: application/json\r\n";
        if (!ticket.empty()) {
            out += "X-Authorization: " + ticket + "\r\n";
        }
        out += "Content-Length: " + std::to_string(request.size()) + "\r\n\r\n" + request;
        // send may take only part of the data, so the loop goes on from the first unsent byte.
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would
        // end the process.
        for (std::size_t sent = 0; sent < out.size();) {
            const auto n = ::send(_socket, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                throw std::runtime_error("write to twinspot-server failed");
            }
            sent += static_cast<std::size_t>(n);
        }
        std::size_t headEnd = std::string::npos;
        std::size_t total = 0;
        for (;;) {
            if (headEnd == std::string::npos) {
                headEnd = _buffer.find("\r\n\r\n");
                if (headEnd != std::string::npos) {
                    // The 16 skips the header name, colon and space. Without the header, find
                    // gives npos, which is not below headEnd, so the length is 0. With the head
                    // ending at 120 and a length of 300, total is 120 + 4 + 300 = 424.
                    const auto at = _buffer.find("Content-Length: ");
                    const auto length = at < headEnd ? std::strtoull(_buffer.c_str() + at + 16, nullptr, 10) : 0;
                    total = headEnd + 4 + length;
                }
            }
            if (headEnd != std::string::npos && _buffer.size() >= total) {
                break;
            }
            char chunk[65536];
            const auto n = ::recv(_socket, chunk, sizeof chunk, 0);
            if (n <= 0) {
                throw std::runtime_error("twinspot-server closed the connection");
            }
            _buffer.append(chunk, static_cast<std::size_t>(n));
        }
        // "HTTP/1.1 " is nine characters long, so the status digits start at offset 9 and atoi
        // stops at the space after them.
        const int status = std::atoi(_buffer.c_str() + 9);
        body = _buffer.substr(headEnd + 4, total - headEnd - 4);
        _buffer.erase(0, total);
        return status;
    }

private:
    int _socket;
    std::string _buffer;
};

} // namespace twinspot::server::bench
