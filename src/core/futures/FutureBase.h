#pragma once

#include <memory>

#include "core/futures/FutureListenerList.h"
#include "core/futures/IFuture.h"

namespace twinspot {

// The single-threaded base of futures: the three flags, the three listener lists and the promise flag.
// Subclasses decide how the future runs, ends and is reset (Future for ordinary futures; groups of
// futures derive from this class directly). Main thread only; takes no locks.
class FutureBase : public IFuture {
public:
    bool IsCancelled() const override { return _isCancelled; }
    bool IsDone() const override { return _isDone; }
    bool WasRun() const override { return _wasRun; }

    IFuture& AddListenerOnRun(Listener listener) override;
    IFuture& AddListener(Listener listener) override;
    IFuture& AddListenerOnFinalize(Listener listener) override;
    void RemoveListenerOnRun(const Listener& listener) override;
    void RemoveListener(const Listener& listener) override;
    void RemoveListenerOnFinalize(const Listener& listener) override;

protected:
    FutureBase() = default;

    void SetCancelled(bool value) { _isCancelled = value; }
    void SetDone(bool value) { _isDone = value; }
    void SetWasRun(bool value) { _wasRun = value; }
    bool IsPromise() const { return _promise; }
    // From now on Cancel does nothing; Complete still ends the future.
    void SetAsPromise() { _promise = true; }

    // Each calls the listeners of its list in registration order and empties it.
    void CallRunHandlers() { Deliver(_started); }
    void CallHandlers() { Deliver(_completed); }
    void CallFinalizeHandlers() { Deliver(_finalized); }

    // The flag step of Reuse: a done or cancelled future gets all three flags cleared (true); otherwise
    // nothing changes (false). When the future ended without having run, its waiting Started listeners
    // belonged to the ended use and are dropped, so that they never fire for the next one.
    bool ResetFlags();

    // A reference that keeps the future alive while it calls its listeners (one of them may release the
    // last outside reference); empty when the future is not owned by a shared_ptr.
    std::shared_ptr<IFuture> KeepAlive() { return weak_from_this().lock(); }

private:
    bool HasEnded() const { return _isDone || _isCancelled; }
    void Deliver(FutureListenerList& list);

    bool _isCancelled = false;
    bool _isDone = false;
    bool _wasRun = false;
    FutureListenerList _completed;
    FutureListenerList _finalized;
    FutureListenerList _started;
    bool _promise = false;
};

} // namespace twinspot
