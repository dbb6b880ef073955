#pragma once

#include "core/lifetime/AliveGuard.h"
#include "platform/remoteconfig/ConfigFolder.h"
#include "platform/remoteconfig/IRemoteConfigService.h"

namespace twinspot {

class PlayFabClient;

// Remote configuration served by the backend's title data (GetTitleData): each key is one title data
// entry holding its JSON text. Fetch asks the backend with the client's session; what it brings
// becomes visible on Activate, over the defaults given at construction (the packaged configuration),
// which answer for every key the backend does not send. A failed fetch changes nothing: the values
// stay as they were. Replies arrive on the main thread; those that arrive after this object is gone
// are dropped. The client and the clock must outlive it.
class TitleDataRemoteConfig final : public IRemoteConfigService {
public:
    // The operation's HTTP status for too many calls: the fetch counts as throttled.
    static constexpr int THROTTLED_HTTP_CODE = 429;

    TitleDataRemoteConfig(PlayFabClient& client, const IUtcClock& clock, ConfigValues defaults);

    void CheckAndFixDependencies(Delegate<void(DependencyStatus)> done) override;
    void Fetch(double cacheLifetimeSeconds, Delegate<void(TaskOutcome)> done) override;
    ConfigInfo Info() const override { return _info; }
    void Activate(Delegate<void()> done) override;
    std::vector<std::string> Keys() const override;
    std::string GetValue(std::string_view key) const override;

private:
    PlayFabClient& _client;
    const IUtcClock& _clock;
    ConfigValues _defaults;
    ConfigValues _fetched;
    ConfigValues _active;
    bool _hasFetched = false;
    ConfigInfo _info;
    AliveGuard _guard;
};

} // namespace twinspot
