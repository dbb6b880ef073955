/*
 * Runs a background loop that hands one text at a time to AtomicFile. One mutex guards the shared
 * state: _wake rouses the loop, and _idle tells Flush that nothing is left to write. The disk
 * write runs unlocked.
 */
#include "engine/prefs/PrefsWriter.h"

#include "core/log/Log.h"
#include "engine/io/AtomicFile.h"

namespace twinspot {

// Run uses the other members as soon as the thread starts, so _thread has to stay the last member
// declared.
PrefsWriter::PrefsWriter(std::filesystem::path file, std::chrono::milliseconds delay)
    : _file(std::move(file)), _delay(delay), _thread([this] { Run(); }) {}

PrefsWriter::~PrefsWriter() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void PrefsWriter::Write(std::string text) {
    {
        const std::lock_guard lock(_mutex);
        _waiting = std::move(text);
    }
    _wake.notify_all();
}

bool PrefsWriter::Flush() {
    std::unique_lock lock(_mutex);
    _flushNow = true;
    _wake.notify_all();
    _idle.wait(lock, [this] { return !_waiting && !_writing; });
    _flushNow = false;
    return !_lastFailed;
}

std::uint64_t PrefsWriter::WritesDone() const {
    const std::lock_guard lock(_mutex);
    return _writesDone;
}

bool PrefsWriter::LastWriteFailed() const {
    const std::lock_guard lock(_mutex);
    return _lastFailed;
}

void PrefsWriter::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _waiting || _stopping; });
        // A text still waiting at shutdown is written first; the loop ends only when none is left.
        if (!_waiting) {
            return;
        }
        // Later changes of the next moments join this write.
        _wake.wait_for(lock, _delay, [this] { return _flushNow || _stopping; });
        std::string text = std::move(*_waiting);
        // A moved-from optional still counts as filled, so it is emptied by hand.
        _waiting.reset();
        // Covers the time when _waiting is already empty but the file is unfinished; otherwise
        // Flush would return early.
        _writing = true;
        lock.unlock();
        const FileResult written = AtomicFile::Write(_file, text);
        if (!written) {
            Log::Error("PlayerPrefs", "Save failed, the preferences stay in memory: " + written.error);
        }
        lock.lock();
        _writing = false;
        _lastFailed = !written;
        ++_writesDone;
        if (!_waiting) {
            _idle.notify_all();
        }
    }
}

} // namespace twinspot
