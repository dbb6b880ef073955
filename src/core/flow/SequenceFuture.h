#pragma once

#include "core/flow/FutureGroup.h"

namespace twinspot {

// Runs its children one after another in the order added and completes after the last one. A cancelled
// child ends its turn like a completed one, and the next child runs. Cancelling the sequence cancels
// the running child and every child that has not started.
class SequenceFuture final : public FutureGroup {
public:
    SequenceFuture() = default;
    SequenceFuture(std::initializer_list<FuturePtr> futures) : FutureGroup(futures) {}
    explicit SequenceFuture(const std::vector<FuturePtr>& futures) : FutureGroup(futures) {}

    IFuture& Run() override;

private:
    void OnChildEnded(bool wasHead) override;
    void RunHead();

    bool _advancing = false;
    bool _advanceAgain = false;
};

} // namespace twinspot
