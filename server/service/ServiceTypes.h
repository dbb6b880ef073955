#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace twinspot::server {

// One call as the HTTP front or the game's embedded backend hands it to the service: no sockets involved.
struct Request {
    // "LoginWithCustomID" for POST /Client/LoginWithCustomID; "Identity/Facebook/Login" for the identity provider.
    std::string Operation;
    std::string Body;
    std::string ContentType = "application/json";
    // The X-Authorization header (session ticket); empty when absent.
    std::string Authorization;
    // The X-ReportErrorAsSuccess header was "true".
    bool ReportErrorAsSuccess = false;
    // The caller's address, for the per-address limits.
    std::string ClientAddress;
};

struct Response {
    int HttpStatus = 200;
    std::string Body;
    // Set on 429: the Retry-After header.
    std::optional<int> RetryAfterSeconds;
};

// The service's settings; the defaults are those of a production title.
struct ServiceSettings {
    std::string TitleId = "TWINSPOT";
    std::int64_t SessionLifetimeMillis = 24LL * 3600 * 1000;
    std::int64_t TokenLifetimeMillis = 3600LL * 1000;
    std::int64_t MaxStatisticDelta = 1000;
    std::int64_t MaxStatisticPerHour = 20000;
    double LoginsPerMinute = 60;
    double LoginBurst = 20;
    double CallsPerMinute = 1200;
    double CallBurst = 200;
    std::string TournamentReset = "Week";
    int RivalCount = 300;
    std::uint64_t RivalSeed = 1;
    // The identity provider's signing key; without one, the provider is off and no token verifies.
    std::optional<std::string> SigningKey;
    std::map<std::string, std::string> TitleData;
    std::size_t MaxBodyBytes = 64 * 1024;
    std::size_t ConnectionLimit = 8;
};

} // namespace twinspot::server
