#pragma once

#include "core/futures/Future.h"

namespace twinspot::futures_testing {

// Ends only when told to (Complete or Cancel).
class Gate final : public Future {
protected:
    void OnRun() override {}
    void OnComplete() override {}
};

// Completes inside Run.
class Instant final : public Future {
protected:
    void OnRun() override { Complete(); }
    void OnComplete() override {}
};

} // namespace twinspot::futures_testing
