/*
 * Speaks the Redis protocol over one blocking loopback socket. Pipeline encodes its commands into
 * a single buffer, writes it out and then calls ReadReply once per command, in order. ReadReply
 * takes its bytes through Line and NextChar, which refills the shared buffer from the socket when
 * it runs dry. Replies are consumed in full but reduced to one number, so no returned text reaches
 * the caller.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace twinspot::server::bench {

// A minimal RESP client for the comparison with Redis sorted sets: commands as arrays of bulk strings, replies
// read whole (integers, bulk strings and arrays of them).
class RedisConnection {
public:
    explicit RedisConnection(int port) : _socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (_socket < 0 || ::connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("cannot connect to redis-server");
        }
        int one = 1;
        setsockopt(_socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~RedisConnection() { ::close(_socket); }
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    // Sends the commands in one write and reads their replies; answers the last reply's integer (or element count).
    std::int64_t Pipeline(const std::vector<std::vector<std::string>>& commands) {
        // Each command is its part count followed by length-prefixed parts: ZREVRANK, tournament,
        // 7 becomes *3, $8, ZREVRANK, $10, tournament, $1, 7, each ended by CR LF. Lengths count
        // bytes, so parts need no escaping.
        std::string out;
        for (const auto& command : commands) {
            out += "*" + std::to_string(command.size()) + "\r\n";
            for (const auto& part : command) {
                out += "$" + std::to_string(part.size()) + "\r\n" + part + "\r\n";
            }
        }
        for (std::size_t sent = 0; sent < out.size();) {
            const auto n = ::write(_socket, out.data() + sent, out.size() - sent);
            if (n <= 0) {
                throw std::runtime_error("redis write failed");
            }
            sent += static_cast<std::size_t>(n);
        }
        std::int64_t last = 0;
        // Exactly one reply is read per command; a reply left behind would be taken for the answer
        // to a later command. An empty list answers 0.
        for (std::size_t i = 0; i < commands.size(); ++i) {
            last = ReadReply();
        }
        return last;
    }
    std::int64_t Command(const std::vector<std::string>& command) { return Pipeline({command}); }

private:
    char NextChar() {
        // The buffer is refilled only when every byte of it is used up, so replies may be split
        // across reads at any point.
        if (_at == _buffer.size()) {
            _buffer.resize(65536);
            const auto n = ::read(_socket, _buffer.data(), _buffer.size());
            if (n <= 0) {
                throw std::runtime_error("redis read failed");
            }
            _buffer.resize(static_cast<std::size_t>(n));
            _at = 0;
        }
        return _buffer[_at++];
    }
    std::string Line() {
        std::string line;
        for (char c = NextChar(); c != '\r'; c = NextChar()) {
            line.push_back(c);
        }
        // Swallows the LF that follows the CR, which leaves the next read at the start of the
        // payload or the next reply.
        NextChar();
        return line;
    }
    std::int64_t ReadReply() {
        const char type = NextChar();
        const auto line = Line();
        switch (type) {
        case ':': return std::stoll(line);
        case '+': return 0;
        case '$': {
            const auto length = std::stoll(line);
            // A negative length is the null reply and has no payload to skip.
            if (length < 0) {
                return -1;
            }
            // The two extra characters are the closing CR LF: a length of 5 skips 7. The caller
            // gets the length, not the text, so ZINCRBY does not answer the new score.
            for (std::int64_t i = 0; i < length + 2; ++i) {
                NextChar();
            }
            return length;
        }
        case '*': {
            const auto count = std::stoll(line);
            // Each element is a full reply of its own and is read by recursion. A range of 50
            // members with scores answers 100.
            for (std::int64_t i = 0; i < count; ++i) {
                ReadReply();
            }
            return count;
        }
        default: throw std::runtime_error("redis error: " + line);
        }
    }

    int _socket;
    std::string _buffer;
    std::size_t _at = 0;
};

} // namespace twinspot::server::bench
