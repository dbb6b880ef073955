#pragma once

#include "core/futures/Future.h"

namespace twinspot {

// Completes inside Run: a routine that yields it goes on at once.
class DummyBreakFuture final : public Future {
protected:
    void OnRun() override { Complete(); }
    void OnComplete() override {}
};

} // namespace twinspot
