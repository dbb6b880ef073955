/*
 * Answers backend calls inside the process through a service that is built on first use.
 * MakeTransport only stores the settings; each call then goes through Exchange, which makes sure
 * the service is started, copies the call into a server request and copies the response back.
 * Start opens the database pool, reads or makes the signing key and builds the service on both. A
 * failed start clears pool and service, so the next call begins again.
 */
#include "platform/backend/client/EmbeddedBackend.h"

#include "core/log/Log.h"
#include "engine/io/AtomicFile.h"
#include "platform/backend/client/QueuedTransport.h"
#include "security/Crypto.h"
#include "service/Service.h"
#include "storage/ConnectionPool.h"

namespace twinspot {
namespace {

constexpr const char* LOG_COMPONENT = "EmbeddedBackend";

// The installation's signing key: read from the data folder, or made and stored there the first time.
std::optional<std::string> LoadOrMakeKey(const std::filesystem::path& folder) {
    const auto path = folder / EmbeddedBackend::KEY_FILE;
    const FileContents existing = AtomicFile::Read(path);
    // A file that cannot be read or holds fewer than 32 bytes is replaced by a new key. The 32
    // random bytes made below become 64 hex characters, which pass this check on the next start.
    if (existing.status == FileContents::Status::Read && existing.bytes.size() >= 32) {
        return existing.bytes;
    }
    const std::string key = server::HexEncode(server::RandomBytes(32));
    if (const FileResult written = AtomicFile::Write(path, key); !written) {
        Log::Error(LOG_COMPONENT, "cannot store the signing key: " + written.error);
        // The start goes on without a key; only exceptions make it fail.
        return std::nullopt;
    }
    std::error_code ignored;
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ignored);
    return key;
}

// Has no lock of its own, so calls must come one at a time. Members are destroyed in reverse
// order, so the service goes before the pool and the clock it was built on.
struct EmbeddedState {
    EmbeddedBackend::Settings settings;
    server::SystemServerClock systemClock;
    std::unique_ptr<server::ConnectionPool> pool;
    std::unique_ptr<server::Service> service;
    std::string startError;

    // A start that failed (a read-only or full data folder) is tried again with the next call, so that the
    // backend answers as soon as the cause is gone; the same reason is logged once.
    bool Start() {
        if (service) {
            return true;
        }
        try {
            std::filesystem::create_directories(settings.dataFolder);
            server::DatabaseAddress address{false, (settings.dataFolder / EmbeddedBackend::DATABASE_FILE).string()};
            pool = server::ConnectionPool::Open(address, 2);
            server::ServiceSettings serviceSettings;
            serviceSettings.TitleId = EmbeddedBackend::TITLE_ID;
            serviceSettings.TitleData = settings.titleData;
            serviceSettings.SigningKey = LoadOrMakeKey(settings.dataFolder);
            // A setting of 5 gives "Minutes:5"; zero or less leaves the service's own default in
            // place.
            if (settings.tournamentMinutes > 0) {
                serviceSettings.TournamentReset = "Minutes:" + std::to_string(settings.tournamentMinutes);
            }
            // Bound by reference: the fallback clock is a member, so it lives as long as the
            // service does.
            const server::IServerClock& clock = settings.clock ? *settings.clock : systemClock;
            service = std::make_unique<server::Service>(*pool, clock, std::move(serviceSettings));
            startError.clear();
            return true;
        } catch (const std::exception& e) {
            // The service is dropped before the pool it uses. Both end up null, so the check at
            // the top lets the next call build them anew.
            service.reset();
            pool.reset();
            if (startError != e.what()) {
                startError = e.what();
                Log::Error(LOG_COMPONENT, "the embedded backend cannot start: " + startError);
            }
            return false;
        }
    }

    BackendReply Exchange(const BackendCall& call) {
        BackendReply reply;
        if (!Start()) {
            // HttpStatus stays 0, which tells the caller that there was no answer.
            reply.TransportError = "the embedded backend cannot start: " + startError;
            return reply;
        }
        server::Request request;
        request.Operation = call.Operation;
        request.Body = call.Body;
        request.Authorization = call.SessionTicket;
        // No socket is involved, so every request carries the loopback address as its origin.
        request.ClientAddress = "127.0.0.1";
        const server::Response response = service->Handle(request);
        reply.HttpStatus = response.HttpStatus;
        reply.Body = response.Body;
        reply.RetryAfterSeconds = response.RetryAfterSeconds;
        return reply;
    }
};

} // namespace

std::unique_ptr<IBackendTransport> EmbeddedBackend::MakeTransport(MainThreadQueue& mainThread, Settings settings) {
    // The state holds unique pointers and cannot be copied. Sharing it lets the lambda be copied,
    // with each copy reaching the same service and keeping it alive.
    auto state = std::make_shared<EmbeddedState>();
    state->settings = std::move(settings);
    return std::make_unique<QueuedTransport>(mainThread,
                                             [state](const BackendCall& call) { return state->Exchange(call); });
}

} // namespace twinspot
