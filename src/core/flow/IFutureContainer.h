#pragma once

#include "core/futures/IFuture.h"

#include <cstddef>

namespace twinspot {

// Something futures can be handed to.
class IFutureContainer {
public:
    virtual ~IFutureContainer() = default;
    virtual void AddFuture(FuturePtr future) = 0;
};

// A future made of other futures (CompositeFuture, SequenceFuture). The concrete groups are IFutures as
// well; this interface adds what a group offers beyond that.
class IFutureCollection : public IFutureContainer {
public:
    // The children that have not ended yet.
    virtual std::size_t FuturesCount() const = 0;
};

} // namespace twinspot
