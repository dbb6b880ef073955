#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/client/BackendTransport.h"

namespace twinspot {

class MainThreadQueue;

// Which backend the game talks to: the embedded one (the default), a twinspot-server by its base URL
// (--backend URL), or a real PlayFab title (--playfab-title ID).
struct BackendTarget {
    std::optional<std::string> serverUrl;
    std::optional<std::string> playFabTitleId;

    // "embedded", the server URL or the title id, for the log.
    std::string Describe() const;
    // The title id to send with logins.
    std::string TitleId() const;
    bool IsEmbedded() const { return !serverUrl && !playFabTitleId; }
};

// The transport for a target. Embedded: on a SQLite file in dataFolder, serving titleData.
std::unique_ptr<IBackendTransport> MakeBackendTransport(const BackendTarget& target, MainThreadQueue& mainThread,
                                                        const std::filesystem::path& dataFolder,
                                                        std::map<std::string, std::string> titleData);

} // namespace twinspot
