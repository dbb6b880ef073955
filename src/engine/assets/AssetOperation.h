#pragma once

#include <memory>
#include <string>
#include <thread>
#include <typeindex>

#include "core/events/Event.h"

namespace twinspot {

class DecodeJob;

// One load of one address as one type, shared by everyone who asked for it while it is alive.
// Main thread only. It is done once the decoded object has arrived on the main thread (or the load
// failed: then the result is empty and Error() says why). Completed listeners are called exactly once,
// at that moment, or at once when added to a finished operation. After the last Release it is invalid:
// its result is dropped and listeners still waiting are forgotten.
class AssetOperation {
public:
    using Listener = Delegate<void(AssetOperation&)>;

    AssetOperation(std::string address, std::type_index type, std::shared_ptr<DecodeJob> job);
    ~AssetOperation();
    AssetOperation(const AssetOperation&) = delete;
    AssetOperation& operator=(const AssetOperation&) = delete;

    const std::string& Address() const { return _address; }
    std::type_index Type() const { return _type; }

    bool IsDone() const { return _done; }
    bool IsValid() const { return _valid; }
    // 0 when queued, rising while the file is read and decoded, 1 when done.
    float Progress() const;
    bool HasResult() const { return _result != nullptr; }
    const std::string& Error() const { return _error; }

    // The object when it was loaded as T; empty otherwise (not done, nothing found, another type).
    template <class T>
    std::shared_ptr<T> Result() const {
        return _type == std::type_index(typeid(T)) ? std::static_pointer_cast<T>(_result) : nullptr;
    }

    // An empty connection when the listener was called at once.
    Connection AddCompletedListener(Listener listener);

    // Finishes the load on the spot: decodes here when no worker has started, else waits for it.
    void WaitForCompletion();

    // Which thread decoded the object (for diagnostics and tests).
    std::thread::id DecodedOn() const { return _decodedOn; }

private:
    friend class Addressables;

    // Takes the decoded result (or failure) from the job and tells the listeners. Once.
    void Finish();
    // Whether the job has ended, so that Finish takes its result without waiting. Main thread.
    bool IsDecoded() const;
    void Invalidate();

    std::string _address;
    std::type_index _type;
    std::shared_ptr<DecodeJob> _job;
    std::shared_ptr<void> _result;
    std::string _error;
    std::thread::id _decodedOn;
    Event<AssetOperation&> _completed;
    bool _done = false;
    bool _valid = true;
};

using AssetHandle = std::shared_ptr<AssetOperation>;

} // namespace twinspot
