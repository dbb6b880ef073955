#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace twinspot::server {

// UTC wall-clock time in milliseconds since the Unix epoch. The service reads all of its business time (sessions,
// statistic periods, rival growth, tokens) through this interface so that tests and the embedded backend control it.
class IServerClock {
public:
    virtual ~IServerClock() = default;
    virtual std::int64_t NowMillis() const = 0;
};

class SystemServerClock final : public IServerClock {
public:
    std::int64_t NowMillis() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

// A clock that tests set and move by hand; safe to read from the request threads while a test moves it.
class ManualServerClock final : public IServerClock {
public:
    explicit ManualServerClock(std::int64_t nowMillis = 0) : _now(nowMillis) {}
    std::int64_t NowMillis() const override { return _now.load(); }
    void Set(std::int64_t nowMillis) { _now.store(nowMillis); }
    void Advance(std::int64_t millis) { _now.fetch_add(millis); }

private:
    std::atomic<std::int64_t> _now;
};

// A clock read from a text file holding milliseconds since the epoch; lets a test drive the time of several server
// processes at once. The file is re-read on every call; an unreadable file reads as the system time.
class FileServerClock final : public IServerClock {
public:
    explicit FileServerClock(std::string path) : _path(std::move(path)) {}
    std::int64_t NowMillis() const override;

private:
    std::string _path;
    SystemServerClock _fallback;
};

} // namespace twinspot::server
