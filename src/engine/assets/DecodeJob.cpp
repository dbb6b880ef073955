/*
 * Runs a decode once, on whichever thread claims it first, and hands over the outcome under the
 * mutex. The state moves from Queued to Running to Finished, and waiters wake on the last step.
 */
#include "engine/assets/DecodeJob.h"

#include "engine/assets/AssetAddress.h"

namespace twinspot {

bool DecodeJob::TryRun() {
    {
        const std::lock_guard lock(_mutex);
        if (_state != State::Queued || _cancelled) {
            return false;
        }
        _state = State::Running;
    }
    // Decoding works on locals with the mutex free, so IsFinished on the main thread does not
    // block for the length of a decode.
    std::string error;
    std::shared_ptr<void> result;
    // An exception leaving a worker's thread function would end the program, so it becomes an
    // ordinary failure here.
    try {
        // Checked here, off the main thread: following links costs a few system calls per folder.
        if (!_source.location.file.empty() && !AssetAddress::StaysInside(_source.root, _source.location.file)) {
            error = "the path leaves the content folder";
        } else {
            result = _decoder(_source, _progress, error);
        }
    } catch (const std::exception& e) {
        result = nullptr;
        error = std::string("decoding failed: ") + e.what();
    }
    if (result == nullptr && error.empty()) {
        error = "the decoder returned nothing";
    }
    {
        const std::lock_guard lock(_mutex);
        _result = std::move(result);
        _error = std::move(error);
        _decodedOn = std::this_thread::get_id();
        _state = State::Finished;
    }
    _finished.notify_all();
    return true;
}

void DecodeJob::RunOrWait() {
    if (TryRun()) {
        return;
    }
    std::unique_lock lock(_mutex);
    // TryRun refused a job that is still queued, which only cancelling can cause.
    if (_state == State::Queued) {
        // Cancelled before anyone ran it: nothing will come.
        _error = "cancelled";
        _state = State::Finished;
        return;
    }
    _finished.wait(lock, [this] { return _state == State::Finished; });
}

bool DecodeJob::IsFinished() const {
    const std::lock_guard lock(_mutex);
    return _state == State::Finished;
}

} // namespace twinspot
