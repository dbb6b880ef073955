#include "platform/remoteconfig/PackagedRemoteConfig.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "core/log/Log.h"

namespace twinspot {

PackagedRemoteConfig::PackagedRemoteConfig(std::filesystem::path folder, const IUtcClock& clock)
    : _folder(std::move(folder)), _clock(clock) {}

void PackagedRemoteConfig::CheckAndFixDependencies(Delegate<void(DependencyStatus)> done) {
    if (done) {
        done(DependencyStatus::Available);
    }
}

void PackagedRemoteConfig::Fetch(double, Delegate<void(TaskOutcome)> done) {
    std::map<std::string, std::string, std::less<>> values;
    std::error_code error;
    std::filesystem::directory_iterator it(_folder, error);
    if (error) {
        Log::Error("PackagedRemoteConfig", "cannot read " + _folder.string() + ": " + error.message());
        _info.LastFetchStatus = LastFetchStatus::Failure;
        _info.LastFetchFailureReason = FetchFailureReason::Error;
        if (done) {
            done(TaskOutcome::Faulted);
        }
        return;
    }
    for (const auto& entry : it) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        values[entry.path().stem().string()] = text.str();
    }
    _fetched = std::move(values);
    _info.LastFetchStatus = LastFetchStatus::Success;
    _info.LastFetchFailureReason = FetchFailureReason::Invalid;
    _info.FetchTime = _clock.UtcNow();
    if (done) {
        done(TaskOutcome::Completed);
    }
}

void PackagedRemoteConfig::Activate(Delegate<void()> done) {
    if (!_fetched.empty()) {
        _active = _fetched;
    }
    if (done) {
        done();
    }
}

std::vector<std::string> PackagedRemoteConfig::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : _active) {
        (void)value;
        keys.push_back(key);
    }
    return keys;
}

std::string PackagedRemoteConfig::GetValue(std::string_view key) const {
    auto it = _active.find(key);
    return it == _active.end() ? std::string() : it->second;
}

} // namespace twinspot
