/*
 * Serves configuration from local files in two steps: Fetch reads the folder into _fetched, and
 * Activate copies that to _active, the map that Keys and GetValue read. Callbacks run inside the
 * call, after the state is updated, so a callback can read Info or call Activate directly.
 */
#include "platform/remoteconfig/PackagedRemoteConfig.h"

#include "core/log/Log.h"

namespace twinspot {

PackagedRemoteConfig::PackagedRemoteConfig(std::filesystem::path folder, const IUtcClock& clock)
    : _folder(std::move(folder)), _clock(clock) {}

void PackagedRemoteConfig::CheckAndFixDependencies(Delegate<void(DependencyStatus)> done) {
    if (done) {
        done(DependencyStatus::Available);
    }
}

// The cache lifetime is ignored: each call reads the folder again.
void PackagedRemoteConfig::Fetch(double, Delegate<void(TaskOutcome)> done) {
    std::string error;
    auto values = ReadConfigFolder(_folder, error);
    if (!values) {
        Log::Error("PackagedRemoteConfig", error);
        // FetchTime and _fetched keep the values of the last successful read.
        _info.LastFetchStatus = LastFetchStatus::Failure;
        _info.LastFetchFailureReason = FetchFailureReason::Error;
        if (done) {
            done(TaskOutcome::Faulted);
        }
        return;
    }
    _fetched = std::move(*values);
    _info.LastFetchStatus = LastFetchStatus::Success;
    _info.LastFetchFailureReason = FetchFailureReason::Invalid;
    _info.FetchTime = _clock.UtcNow();
    if (done) {
        done(TaskOutcome::Completed);
    }
}

void PackagedRemoteConfig::Activate(Delegate<void()> done) {
    // An empty fetch does not replace the values already active.
    if (!_fetched.empty()) {
        _active = _fetched;
    }
    if (done) {
        done();
    }
}

std::vector<std::string> PackagedRemoteConfig::Keys() const { return KeysOf(_active); }

std::string PackagedRemoteConfig::GetValue(std::string_view key) const { return ValueOf(_active, key); }

} // namespace twinspot
