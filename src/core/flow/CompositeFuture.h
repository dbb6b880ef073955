#pragma once

#include "core/flow/FutureGroup.h"

namespace twinspot {

// Runs all its children at once and completes when every one of them has ended. A cancelled child
// counts as ended: the composite still completes normally.
class CompositeFuture final : public FutureGroup {
public:
    CompositeFuture() = default;
    CompositeFuture(std::initializer_list<FuturePtr> futures) : FutureGroup(futures) {}
    explicit CompositeFuture(const std::vector<FuturePtr>& futures) : FutureGroup(futures) {}

    // Started listeners run before any child. Without children the composite completes inside Run.
    IFuture& Run() override;

private:
    void OnChildEnded(bool wasHead) override;
};

} // namespace twinspot
