/*
 * Carries a load from its decode job to the listeners on the main thread. Until it is done the
 * operation holds the job; finishing or invalidating it lets go of the job and fixes the outcome.
 */
#include "engine/assets/AssetOperation.h"

#include "engine/assets/DecodeJob.h"
#include "engine/render/ReportOnce.h"

namespace twinspot {

AssetOperation::AssetOperation(std::string address, std::type_index type, std::shared_ptr<DecodeJob> job)
    : _address(std::move(address)), _type(type), _job(std::move(job)) {}

AssetOperation::~AssetOperation() {
    if (_job) {
        _job->Cancel();
    }
}

float AssetOperation::Progress() const {
    if (_done) {
        return 1.0f;
    }
    return _job ? _job->Progress() : 0.0f;
}

Connection AssetOperation::AddCompletedListener(Listener listener) {
    if (_done) {
        if (_valid) {
            listener(*this);
        }
        return {};
    }
    return _completed.Add(std::move(listener));
}

void AssetOperation::WaitForCompletion() {
    if (_done) {
        return;
    }
    _job->RunOrWait();
    Finish();
}

void AssetOperation::Finish() {
    if (_done) {
        return;
    }
    _done = true;
    // The job must have ended by now, since these accessors take no lock. The outcome is copied
    // out before the job is released.
    _result = _job->Result();
    _error = _job->Error();
    _decodedOn = _job->DecodedOn();
    _job.reset();
    if (_result == nullptr) {
        ReportMissingOnce("Addressables", _address, _error);
    }
    // Listeners are called once: the list is emptied after this delivery.
    _completed.Invoke(*this);
    _completed.Clear();
}

bool AssetOperation::IsDecoded() const { return _job != nullptr && _job->IsFinished(); }

// Marks the operation done without calling listeners; an outcome already delivered keeps its error
// text, as the job is gone by then.
void AssetOperation::Invalidate() {
    _valid = false;
    _completed.Clear();
    _result.reset();
    if (_job) {
        _job->Cancel();
        _job.reset();
        _error = "released before it finished";
    }
    _done = true;
}

} // namespace twinspot
