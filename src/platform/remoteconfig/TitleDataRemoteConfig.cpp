#include "platform/remoteconfig/TitleDataRemoteConfig.h"

#include "core/log/Log.h"
#include "platform/backend/client/PlayFabClient.h"
#include "platform/backend/protocol/TitleRecords.h"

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
    _client.Call<protocol::GetTitleDataResult>(
        "GetTitleData", protocol::GetTitleDataRequest{},
        _guard.Guard([this, done](const protocol::GetTitleDataResult& result) {
            _fetched = ConfigValues(result.Data.begin(), result.Data.end());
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
            _info.LastFetchStatus = LastFetchStatus::Failure;
            if (error.HttpCode == THROTTLED_HTTP_CODE) {
                _info.LastFetchFailureReason = FetchFailureReason::Throttled;
                // The backend's error names no end of the throttling: report the moment it was seen.
                _info.ThrottledEndTime = _clock.UtcNow();
            } else {
                _info.LastFetchFailureReason = FetchFailureReason::Error;
            }
            if (done) {
                done(TaskOutcome::Faulted);
            }
        }));
}

void TitleDataRemoteConfig::Activate(Delegate<void()> done) {
    if (_hasFetched) {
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
