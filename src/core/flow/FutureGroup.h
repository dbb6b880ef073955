#pragma once

#include "core/flow/IFutureContainer.h"
#include "core/futures/FutureBase.h"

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

    const std::vector<FuturePtr>& Children() const { return _futures; }
    // Calls visit on each child of the list as it stands now (children that end meanwhile leave the live
    // list, not this copy) until visit returns false; with takeAll the live list is emptied first. The
    // copy lives in a buffer the group keeps, so a group that is reused allocates nothing here; a nested
    // call while that buffer is in use copies into one of its own.
    template <class Visit>
    void VisitChildrenSnapshot(bool takeAll, Visit visit);
    void Attach(IFuture& child);
    // Ends the group normally: IsDone, WasRun cleared, then Completed and Finalized listeners.
    void Finish();

private:
    void ChildEnded(IFuture& child);
    IFuture::Listener ChildListener() { return IFuture::Listener::Bind(this, &FutureGroup::ChildEnded); }

    std::vector<FuturePtr> _futures; // few children: removing the head is cheap enough
    std::vector<FuturePtr> _snapshot;
    bool _snapshotInUse = false;
};

template <class Visit>
void FutureGroup::VisitChildrenSnapshot(bool takeAll, Visit visit) {
    std::vector<FuturePtr> nested;
    const bool outermost = !_snapshotInUse;
    std::vector<FuturePtr>& snapshot = outermost ? _snapshot : nested;
    _snapshotInUse = true;
    snapshot.assign(_futures.begin(), _futures.end());
    if (takeAll) {
        _futures.clear();
    }
    for (const FuturePtr& child : snapshot) {
        if (!visit(*child)) {
            break;
        }
    }
    snapshot.clear();
    if (outermost) {
        _snapshotInUse = false;
    }
}

} // namespace twinspot
