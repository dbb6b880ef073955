#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "core/futures/FutureListenerList.h"
#include "core/futures/IFuture.h"

namespace twinspot {

// The future that may be run, completed, cancelled and listened to from any thread. State changes and
// list changes happen under a per-instance lock; hooks and listeners are always called after the lock
// is released, on the calling thread, so they may call back into the same future. A listener
// registered while another thread ends the future is called exactly once: from the list or directly.
class ThreadSafeFuture : public IFuture {
public:
    bool IsCancelled() const override { return _isCancelled.load(); }
    bool IsDone() const override { return _isDone.load(); }
    bool WasRun() const override { return _wasRun.load(); }

    IFuture& AddListenerOnRun(Listener listener) override;
    IFuture& AddListener(Listener listener) override;
    IFuture& AddListenerOnFinalize(Listener listener) override;
    void RemoveListenerOnRun(const Listener& listener) override;
    void RemoveListener(const Listener& listener) override;
    void RemoveListenerOnFinalize(const Listener& listener) override;

    void Cancel() override;
    IFuture& Run() override;
    void Complete();
    bool Reuse() override;

protected:
    ThreadSafeFuture() = default;

    virtual void OnRun() = 0;
    virtual void OnComplete() = 0;

    void SetAsPromise() { _promise.store(true); }

private:
    bool HasEnded() const { return _isDone.load() || _isCancelled.load(); }
    using Flag = std::atomic<bool> ThreadSafeFuture::*;
    IFuture& AddOrCall(FutureListenerList& list, Listener listener, Flag due, Flag alsoDue);
    void Remove(FutureListenerList& list, const Listener& listener);
    void End();
    void Deliver(FutureListenerList& list);

    mutable std::mutex _syncRoot;
    std::atomic<bool> _isCancelled{false};
    std::atomic<bool> _isDone{false};
    std::atomic<bool> _wasRun{false};
    FutureListenerList _completed;
    FutureListenerList _finalized;
    FutureListenerList _started;
    std::atomic<bool> _promise{false};
};

} // namespace twinspot
