/*
 * Keeps the children that have not ended and turns their endings into the group's own. A child's
 * listener call leads to ChildEnded, which takes the child off the list and leaves the decision to
 * OnChildEnded. Finish and Cancel set the flags before any listener is told.
 */
#include "core/flow/FutureGroup.h"

#include <algorithm>

namespace twinspot {

FutureGroup::FutureGroup(std::initializer_list<FuturePtr> futures) {
    for (const auto& future : futures) {
        AddFuture(future);
    }
}

FutureGroup::FutureGroup(const std::vector<FuturePtr>& futures) {
    for (const auto& future : futures) {
        AddFuture(future);
    }
}

FutureGroup::~FutureGroup() {
    const auto listener = ChildListener();
    for (const auto& child : _futures) {
        child->RemoveListener(listener);
    }
}

void FutureGroup::AddFuture(FuturePtr future) {
    if (!future || WasRun() || IsDone() || IsCancelled() || future->IsDone() || future->IsCancelled()) {
        return;
    }
    _futures.push_back(std::move(future));
}

void FutureGroup::Attach(IFuture& child) {
    child.AddListener(ChildListener());
}

void FutureGroup::ChildEnded(IFuture& child) {
    const auto it =
        std::find_if(_futures.begin(), _futures.end(), [&](const FuturePtr& f) { return f.get() == &child; });
    if (it == _futures.end()) {
        return; // a child the group already let go of
    }
    // Read before the erase, which invalidates the iterator.
    const bool wasHead = it == _futures.begin();
    // Held until the group is done with it: the list may have been its last owner.
    const FuturePtr ended = std::move(*it);
    _futures.erase(it);
    ended->RemoveListener(ChildListener());
    const auto alive = KeepAlive();
    OnChildEnded(wasHead);
}

void FutureGroup::Finish() {
    const auto alive = KeepAlive();
    SetDone(true);
    SetWasRun(false);
    CallHandlers();
    CallFinalizeHandlers();
}

void FutureGroup::Cancel() {
    if (IsPromise() || IsCancelled() || IsDone()) {
        return;
    }
    const auto alive = KeepAlive();
    // Set before the children are cancelled, so a second Cancel from one of their listeners
    // returns at once.
    SetCancelled(true);
    SetWasRun(false);
    const auto listener = ChildListener();
    // The live list is emptied first: a child that ends while another is being cancelled is not
    // found by ChildEnded, so OnChildEnded is not called for it.
    VisitChildrenSnapshot(true, [&listener](IFuture& child) {
        if (!child.IsCancelled()) {
            child.RemoveListener(listener);
            child.Cancel();
        }
        return true;
    });
    CallHandlers();
    CallFinalizeHandlers();
}

} // namespace twinspot
