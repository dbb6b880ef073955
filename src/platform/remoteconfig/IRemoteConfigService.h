#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/events/Delegate.h"
#include "core/time/IUtcClock.h"

namespace twinspot {

enum class DependencyStatus {
    Available,
    UnavailableMissing,
    UnavailableOther
};
enum class LastFetchStatus {
    Success,
    Failure,
    Pending
};
enum class FetchFailureReason {
    Invalid,
    Throttled,
    Error
};
// How an asynchronous request ended.
enum class TaskOutcome {
    Completed,
    Faulted,
    Canceled
};

struct ConfigInfo {
    twinspot::LastFetchStatus LastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason LastFetchFailureReason = FetchFailureReason::Invalid;
    UtcTime ThrottledEndTime{};
    UtcTime FetchTime{};
};

// The remote configuration service: fetched values become visible after Activate. Completion
// callbacks are delivered on the main thread.
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;

    virtual void CheckAndFixDependencies(Delegate<void(DependencyStatus)> done) = 0;
    virtual void Fetch(double cacheLifetimeSeconds, Delegate<void(TaskOutcome)> done) = 0;
    virtual ConfigInfo Info() const = 0;
    virtual void Activate(Delegate<void()> done) = 0;
    virtual std::vector<std::string> Keys() const = 0;
    // The active value of a key as text; empty when the key has no value.
    virtual std::string GetValue(std::string_view key) const = 0;
};

} // namespace twinspot
