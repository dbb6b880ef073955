/*
 * Turns the chosen target into a log label, a title id and a transport. Label and transport check
 * the server URL first, then the PlayFab title, and fall back to the embedded backend, so the URL
 * wins when both are set.
 */
#include "platform/backend/client/BackendTarget.h"

#include "platform/backend/client/EmbeddedBackend.h"
#include "platform/backend/client/HttpExchange.h"
#include "platform/backend/client/QueuedTransport.h"

namespace twinspot {

std::string BackendTarget::Describe() const {
    if (serverUrl) {
        return *serverUrl;
    }
    if (playFabTitleId) {
        return "PlayFab title " + *playFabTitleId;
    }
    return "embedded";
}

// Does not look at serverUrl: a target with only a URL logs in with the embedded title id.
std::string BackendTarget::TitleId() const { return playFabTitleId ? *playFabTitleId : EmbeddedBackend::TITLE_ID; }

std::unique_ptr<IBackendTransport> MakeBackendTransport(const BackendTarget& target, MainThreadQueue& mainThread,
                                                        const std::filesystem::path& dataFolder,
                                                        std::map<std::string, std::string> titleData) {
    if (target.serverUrl) {
        return std::make_unique<QueuedTransport>(mainThread, HttpExchange(*target.serverUrl));
    }
    if (target.playFabTitleId) {
        return std::make_unique<QueuedTransport>(mainThread,
                                                 HttpExchange(HttpExchange::TitleBaseUrl(*target.playFabTitleId)));
    }
    // The last two settings choose the system clock and leave the tournament reset alone.
    return EmbeddedBackend::MakeTransport(mainThread, {dataFolder, std::move(titleData), nullptr, 0});
}

} // namespace twinspot
