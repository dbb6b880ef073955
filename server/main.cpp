/*
 * Starts the server process from its command line and runs it until a stop signal or a failure of
 * the front. Options are copied into service and front settings, then signals are blocked, and
 * only after that are the pool, the service and the front built, each on top of the one before.
 * The main thread serves while a second thread waits for the signal and stops the front. Exit
 * codes are 0 for success, 1 for a failure while starting or serving and 2 for bad arguments.
 */
#include "ServerOptions.h"
#include "http/HttpFront.h"
#include "security/TokenSigner.h"
#include "service/ServerLog.h"
#include "service/Service.h"
#include "service/TitleDataFolder.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <pthread.h>
#include <sstream>
#include <thread>

using namespace twinspot::server;

namespace {

constexpr const char* VERSION = "twinspot-server 0.1.0";

std::string ReadSecret(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read the secret file " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto secret = text.str();
    // Line ends at the tail, such as an editor adds, are not part of the key and must go before
    // the length is checked.
    while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) {
        secret.pop_back();
    }
    if (secret.size() < TokenSigner::MIN_KEY_BYTES) {
        throw std::runtime_error("the secret file must hold at least 32 bytes");
    }
    return secret;
}

int Run(const ServerOptions& options) {
    ServiceSettings settings;
    settings.TitleId = options.TitleId;
    settings.TournamentReset = options.Reset;
    settings.RivalCount = options.Rivals;
    settings.RivalSeed = options.RivalSeed;
    settings.LoginsPerMinute = options.LoginsPerMinute;
    // The floor keeps the burst at one whole login or more: 30 per minute gives 10, while 2 per
    // minute would give 0.67 and becomes 1.
    settings.LoginBurst = std::max(1.0, options.LoginsPerMinute / 3);
    settings.CallsPerMinute = options.CallsPerMinute;
    settings.CallBurst = std::max(1.0, options.CallsPerMinute / 6);
    settings.ConnectionLimit = static_cast<std::size_t>(options.Threads);
    // Widened before multiplying, as 3,000,000 seconds already make more milliseconds than a
    // 32-bit int holds.
    settings.TokenLifetimeMillis = std::int64_t{options.TokenSeconds} * 1000;
    if (!options.SecretFile.empty()) {
        settings.SigningKey = ReadSecret(options.SecretFile);
    }
    if (!options.ConfigDir.empty()) {
        settings.TitleData = ReadTitleDataFolder(options.ConfigDir);
    }
    DatabaseAddress address;
    DatabaseAddress::Parse(options.Database, address);

    // SIGTERM and SIGINT are taken by one waiting thread only, so that the request threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Threads inherit the mask of the thread that creates them, so this must come before any
    // thread is started. sigwait also needs its signals blocked.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the peer has closed then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    SystemServerClock systemClock;
    FileServerClock fileClock(options.TestClockFile);
    const IServerClock& clock = options.TestClockFile.empty() ? static_cast<const IServerClock&>(systemClock)
                                                              : static_cast<const IServerClock&>(fileClock);
    // One connection more than there are request threads: 8 threads open a pool with a limit of 9.
    const auto pool = ConnectionPool::Open(address, settings.ConnectionLimit + 1);
    Service service(*pool, clock, settings);
    HttpFrontSettings frontSettings;
    frontSettings.ContentRoot = options.ContentDir;
    frontSettings.MaxBodyBytes = settings.MaxBodyBytes;
    frontSettings.AccessLog = !options.Quiet;
    frontSettings.Threads = options.Threads;
    frontSettings.TrustedProxies = options.TrustedProxies;
    frontSettings.ReusePort = options.ReusePort;
    HttpFront front(service, frontSettings);
    const int port = front.Bind(options.Host, options.Port);
    if (port < 0) {
        std::fprintf(stderr, "twinspot-server: cannot listen on %s:%d: %s\n", options.Host.c_str(), options.Port,
                     front.BindError().c_str());
        return 1;
    }
    std::printf("listening on %s:%d\n", options.Host.c_str(), port);
    // Output to a pipe or file is buffered, so without the flush a parent process waiting for this
    // line might not see it.
    std::fflush(stdout);

    std::thread stopper([&front, stopSignals] {
        int received = 0;
        sigwait(&stopSignals, &received);
        ServerLog::Write(received == SIGTERM ? "SIGTERM: shutting down" : "SIGINT: shutting down");
        front.Stop();
    });
    const bool served = front.Serve();
    // When Serve returns without a signal, the stopper is still in sigwait and the join would
    // hang; this wakes it. The log then shows the SIGTERM line too, and Stop is called after Serve
    // has ended.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    ServerLog::Write("stopped");
    return served ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    ServerOptions options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto problem = ServerOptions::Parse(args, options)) {
        std::fprintf(stderr, "twinspot-server: %s\n\n%s", problem->c_str(), ServerOptions::Usage().c_str());
        return 2;
    }
    if (options.Help) {
        std::printf("%s", ServerOptions::Usage().c_str());
        return 0;
    }
    if (options.Version) {
        std::printf("%s\n", VERSION);
        return 0;
    }
    ServerLog::SetQuiet(false);
    try {
        return Run(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "twinspot-server: %s\n", error.what());
        return 1;
    }
}
