#pragma once

#include "core/events/Connection.h"
#include "core/events/Event.h"
#include "core/lifetime/AliveGuard.h"
#include "platform/remoteconfig/ConfigFolder.h"
#include "platform/remoteconfig/IRemoteConfigService.h"

namespace twinspot {

class PlayFabClient;

// Remote configuration served by the backend's title data (GetTitleData): each key is one title data
// entry holding its JSON text. Fetch asks the backend with the client's session; a fetch made before any
// login waits for the next login to answer, and fails when that login fails. What a fetch brings becomes
// visible on Activate, over the defaults given at construction (the packaged configuration), which
// answer for every key the backend does not send. A failed fetch changes nothing: the values stay as they
// were. Replies arrive on the main thread; those that arrive after this object is gone are dropped. The
// client and the clock must outlive it.
class TitleDataRemoteConfig final : public IRemoteConfigService {
public:
    // The operation's HTTP status for too many calls: the fetch counts as throttled.
    static constexpr int THROTTLED_HTTP_CODE = 429;

    TitleDataRemoteConfig(PlayFabClient& client, const IUtcClock& clock, ConfigValues defaults);
    TitleDataRemoteConfig(const TitleDataRemoteConfig&) = delete;
    TitleDataRemoteConfig& operator=(const TitleDataRemoteConfig&) = delete;

    void CheckAndFixDependencies(Delegate<void(DependencyStatus)> done) override;
    void Fetch(double cacheLifetimeSeconds, Delegate<void(TaskOutcome)> done) override;
    ConfigInfo Info() const override { return _info; }
    void Activate(Delegate<void()> done) override;
    std::vector<std::string> Keys() const override;
    std::string GetValue(std::string_view key) const override;

private:
    void Request(Delegate<void(TaskOutcome)> done);
    void OnLoginFinished(bool signedIn);
    void Fail(FetchFailureReason reason, const Delegate<void(TaskOutcome)>& done);

    PlayFabClient& _client;
    const IUtcClock& _clock;
    ConfigValues _defaults;
    ConfigValues _fetched;
    ConfigValues _active;
    bool _hasFetched = false;
    ConfigInfo _info;
    // The fetch waiting for a login, with the registration on the client's login event.
    Delegate<void(TaskOutcome)> _waitingFetch;
    bool _waitingForLogin = false;
    Connection _loginListener;
    AliveGuard _guard;
};

} // namespace twinspot
