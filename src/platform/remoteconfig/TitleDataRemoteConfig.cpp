/*
 * Fetches configuration values from the backend and lays them over the defaults. Fetch either
 * calls Request at once or parks its callback until OnLoginFinished sends the request or reports
 * the failure. A reply fills _fetched and _info, and Activate builds _active from it, the map that
 * Keys and GetValue read; before that the defaults answer.
 */
#include "platform/remoteconfig/TitleDataRemoteConfig.h"

#include "core/log/Log.h"
#include "platform/backend/client/PlayFabClient.h"
#include "protocol/TitleRecords.h"

namespace twinspot {

TitleDataRemoteConfig::TitleDataRemoteConfig(PlayFabClient& client, const IUtcClock& clock, ConfigValues defaults)
    : _client(client), _clock(clock), _defaults(std::move(defaults)), _active(_defaults) {}

void TitleDataRemoteConfig::CheckAndFixDependencies(Delegate<void(DependencyStatus)> done) {
    if (done) {
        done(DependencyStatus::Available);
    }
}

void TitleDataRemoteConfig::Fetch(double, Delegate<void(TaskOutcome)> done) {
    // Title data has no cache here: every fetch asks the backend.
    _info.LastFetchStatus = LastFetchStatus::Pending;
    if (_client.IsLoggedIn()) {
        Request(std::move(done));
        return;
    }
    // The backend answers title data to a session only: the start-up fetch comes before the sign-in.
    _waitingFetch = std::move(done);
    _waitingForLogin = true;
    // The listener is added once and kept; _waitingForLogin decides whether a login concerns it.
    if (_loginListener.Token() == 0) {
        _loginListener = _client.LoginFinished().Add(this, &TitleDataRemoteConfig::OnLoginFinished);
    }
}

void TitleDataRemoteConfig::OnLoginFinished(bool signedIn) {
    if (!_waitingForLogin) {
        return;
    }
    _waitingForLogin = false;
    // The waiting state is cleared before the callback can run, so a callback that fetches again
    // can wait anew.
    auto done = std::move(_waitingFetch);
    _waitingFetch = {};
    if (signedIn) {
        Request(std::move(done));
    } else {
        Log::Error("TitleDataRemoteConfig", "GetTitleData not asked: the sign-in failed");
        Fail(FetchFailureReason::Error, done);
    }
}

void TitleDataRemoteConfig::Request(Delegate<void(TaskOutcome)> done) {
    // Both handlers capture this, so _guard wraps them for replies that come after the object is
    // gone.
    _client.Call<protocol::GetTitleDataResult>(
        "GetTitleData", protocol::GetTitleDataRequest{},
        _guard.Guard([this, done](const protocol::GetTitleDataResult& result) {
            _fetched = ConfigValues(result.Data.begin(), result.Data.end());
            // Set for an empty reply too, so that Activate then goes back to the plain defaults.
            _hasFetched = true;
            _info.LastFetchStatus = LastFetchStatus::Success;
            _info.LastFetchFailureReason = FetchFailureReason::Invalid;
            _info.FetchTime = _clock.UtcNow();
            if (done) {
                done(TaskOutcome::Completed);
            }
        }),
        _guard.Guard([this, done](const PlayFabError& error) {
            Log::Error("TitleDataRemoteConfig", error.GenerateErrorReport("GetTitleData"));
            if (error.HttpCode == THROTTLED_HTTP_CODE) {
                // The backend's error names no end of the throttling: report the moment it was seen.
                _info.ThrottledEndTime = _clock.UtcNow();
                Fail(FetchFailureReason::Throttled, done);
            } else {
                Fail(FetchFailureReason::Error, done);
            }
        }));
}

// Leaves _fetched alone: an Activate after a failure applies the last successful reply again.
void TitleDataRemoteConfig::Fail(FetchFailureReason reason, const Delegate<void(TaskOutcome)>& done) {
    _info.LastFetchStatus = LastFetchStatus::Failure;
    _info.LastFetchFailureReason = reason;
    if (done) {
        done(TaskOutcome::Faulted);
    }
}

void TitleDataRemoteConfig::Activate(Delegate<void()> done) {
    if (_hasFetched) {
        // Starts from the defaults, not from the old active values. With defaults a=1, b=2 and a
        // fetched b=3 the result is a=1, b=3, and a key that only an earlier fetch brought is
        // gone.
        _active = _defaults;
        for (const auto& [key, value] : _fetched) {
            _active[key] = value;
        }
    }
    if (done) {
        done();
    }
}

std::vector<std::string> TitleDataRemoteConfig::Keys() const { return KeysOf(_active); }

std::string TitleDataRemoteConfig::GetValue(std::string_view key) const { return ValueOf(_active, key); }

} // namespace twinspot
