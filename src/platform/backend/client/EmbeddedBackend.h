#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/backend/client/BackendTransport.h"

namespace twinspot {

class MainThreadQueue;

namespace server {
class IServerClock;
}

// The backend service running inside the game, on a SQLite file in the data folder, with its seeded
// rival players: the tournament is alive without a network. No sockets: calls go straight to the
// service on a worker thread. The identity provider's signing key is made once per installation and
// kept in the data folder (never built in).
class EmbeddedBackend {
public:
    static constexpr const char* DATABASE_FILE = "backend.sqlite";
    static constexpr const char* KEY_FILE = "backend.key";
    static constexpr const char* TITLE_ID = "TWINSPOT";

    struct Settings {
        std::filesystem::path dataFolder;
        // Served by GetTitleData: the remote-configuration keys and their texts.
        std::map<std::string, std::string> titleData;
        // Business time of the service; the system clock when null. Must outlive the transport.
        const server::IServerClock* clock = nullptr;
        // Minutes per tournament period for tests; 0 keeps the weekly reset.
        int tournamentMinutes = 0;
    };

    // The service starts on the worker thread with the first call, so the main thread never waits for
    // the database to open. While it cannot start, every call ends with no answer and the reason, and the
    // next call tries to start it again.
    static std::unique_ptr<IBackendTransport> MakeTransport(MainThreadQueue& mainThread, Settings settings);
};

} // namespace twinspot
