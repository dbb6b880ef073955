#pragma once

#include "core/flow/IFutureContainer.h"
#include "core/futures/FutureBase.h"

#include <deque>
#include <initializer_list>
#include <vector>

namespace twinspot {

// What CompositeFuture and SequenceFuture share: the list of children that have not ended, adding,
// cancelling and the end of the group. A group ends with IsDone (or IsCancelled) set and WasRun cleared;
// once reused it is an empty group again. A group that goes away first detaches from its children.
class FutureGroup : public FutureBase, public IFutureCollection {
public:
    ~FutureGroup() override;

    // Ignored once the group has run or ended, and for an empty, done or cancelled future. A running
    // future may be added.
    void AddFuture(FuturePtr future) override;
    std::size_t FuturesCount() const override { return _futures.size(); }

    // Ignored for a promise and for a group that ended. Cancels every child that is not cancelled yet,
    // including those that have not started, then tells the group's own listeners.
    void Cancel() override;
    bool Reuse() override { return ResetFlags(); }

protected:
    FutureGroup() = default;
    explicit FutureGroup(std::initializer_list<FuturePtr> futures);
    explicit FutureGroup(const std::vector<FuturePtr>& futures);

    // Called when a child completes or is cancelled; it has already left the list and been detached.
    virtual void OnChildEnded(bool wasHead) = 0;

    const std::deque<FuturePtr>& Children() const { return _futures; }
    void Attach(IFuture& child);
    // Ends the group normally: IsDone, WasRun cleared, then Completed and Finalized listeners.
    void Finish();

private:
    void ChildEnded(IFuture& child);
    IFuture::Listener ChildListener() { return IFuture::Listener::Bind(this, &FutureGroup::ChildEnded); }

    std::deque<FuturePtr> _futures; // the head leaves in constant time
};

} // namespace twinspot
