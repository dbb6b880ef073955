#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/assets/AssetDecoders.h"

namespace twinspot {

// One decode shared between the thread that runs it and the main thread that waits for or collects it.
// Exactly one thread runs it: whoever claims it first (a worker, or the main thread when a synchronous
// load cannot wait for the queue).
class DecodeJob {
public:
    DecodeJob(AssetSource source, AssetDecoder decoder) : _source(std::move(source)), _decoder(std::move(decoder)) {}

    // Runs the decoder if nobody claimed the job yet; false when it was claimed or cancelled before.
    bool TryRun();
    // Blocks until the job has run, running it here when nobody has started it. Main thread.
    void RunOrWait();
    // A job not yet started is skipped by the workers.
    void Cancel() { _cancelled = true; }

    bool IsFinished() const;
    float Progress() const { return _progress; }
    // Valid once finished.
    const std::shared_ptr<void>& Result() const { return _result; }
    const std::string& Error() const { return _error; }
    std::thread::id DecodedOn() const { return _decodedOn; }
    const AssetSource& Source() const { return _source; }

private:
    enum class State {
        Queued,
        Running,
        Finished
    };

    AssetSource _source;
    AssetDecoder _decoder;
    std::atomic<bool> _cancelled{false};
    std::atomic<float> _progress{0.0f};
    mutable std::mutex _mutex;
    std::condition_variable _finished;
    State _state = State::Queued;
    std::shared_ptr<void> _result;
    std::string _error;
    std::thread::id _decodedOn;
};

} // namespace twinspot
