#pragma once

#include <filesystem>

#include "platform/remoteconfig/ConfigFolder.h"
#include "platform/remoteconfig/IRemoteConfigService.h"

namespace twinspot {

// Remote configuration served from the defaults packaged with the game: one "<Key>.json" file per key
// in a folder. Fetch reads the folder; the values become visible on Activate. Everything completes at
// once, on the calling (main) thread.
class PackagedRemoteConfig final : public IRemoteConfigService {
public:
    PackagedRemoteConfig(std::filesystem::path folder, const IUtcClock& clock);

    void CheckAndFixDependencies(Delegate<void(DependencyStatus)> done) override;
    void Fetch(double cacheLifetimeSeconds, Delegate<void(TaskOutcome)> done) override;
    ConfigInfo Info() const override { return _info; }
    void Activate(Delegate<void()> done) override;
    std::vector<std::string> Keys() const override;
    std::string GetValue(std::string_view key) const override;

private:
    std::filesystem::path _folder;
    const IUtcClock& _clock;
    ConfigInfo _info;
    ConfigValues _fetched;
    ConfigValues _active;
};

} // namespace twinspot
