#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace twinspot {

// Writes the preference file on a thread of its own, so that the frame never waits for the disk. The
// newest text handed over wins: texts handed over while a write waits or runs are coalesced into one
// write of the last of them, made a short delay after the first. Flush writes what is waiting at once and
// returns when it is on disk.
class PrefsWriter {
public:
    static constexpr std::chrono::milliseconds DEFAULT_DELAY{250};

    explicit PrefsWriter(std::filesystem::path file, std::chrono::milliseconds delay = DEFAULT_DELAY);
    // Writes what is waiting, then stops the thread.
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    // Queues the whole file's text (replacing a text still waiting).
    void Write(std::string text);
    // Writes the waiting text now and waits until no write is waiting or running. False when the last
    // write failed (its reason is logged).
    bool Flush();
    // Completed writes, failed ones included.
    std::uint64_t WritesDone() const;
    // Whether the last completed write failed; cleared by the next successful one.
    bool LastWriteFailed() const;

private:
    void Run();

    std::filesystem::path _file;
    std::chrono::milliseconds _delay;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::optional<std::string> _waiting;
    bool _writing = false;
    bool _flushNow = false;
    bool _stopping = false;
    bool _lastFailed = false;
    std::uint64_t _writesDone = 0;
    std::thread _thread;
};

} // namespace twinspot
