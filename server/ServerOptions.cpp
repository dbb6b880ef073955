/*
 * Turns the command line into a ServerOptions and supplies the help text. Parse walks the
 * arguments once: flags set a bool directly, while an option with a value is looked up in a table
 * of setters that check the text before storing it. The first bad argument ends the walk with a
 * message, and an empty result means that all were accepted. Help and Version are only recorded
 * here, so acting on them is left to the caller.
 */
#include "ServerOptions.h"

#include "http/ClientAddress.h"
#include "service/ResetRule.h"
#include "storage/ConnectionPool.h"

#include <charconv>
#include <functional>
#include <map>

namespace twinspot::server {

namespace {

// Reads the whole text as one decimal number from min to max, both included. from_chars skips no
// spaces and takes no plus sign, and the end check refuses trailing text, so "80x" and " 80" fail,
// as do empty and overflowing text. On failure out keeps its old value.
template <typename T>
bool ParseNumber(const std::string& text, T& out, T min, T max) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        return false;
    }
    out = value;
    return true;
}

} // namespace

std::string ServerOptions::Usage() {
    // The defaults quoted here are plain text, not read from the member initializers of
    // ServerOptions, so a changed default has to be changed in both places.
    return "Usage: twinspot-server [options]\n"
           "  --listen HOST:PORT        address to serve on (default 127.0.0.1:8080; port 0 picks one)\n"
           "  --db sqlite:PATH|postgres:CONNINFO\n"
           "                            storage (default sqlite:twinspot.db)\n"
           "  --config DIR              title data: every DIR/*.json file, keyed by its name\n"
           "  --content DIR             static files served under /Content/\n"
           "  --title-id ID             the title id logins must name (default TWINSPOT)\n"
           "  --secret-file FILE        identity-provider signing key (at least 32 bytes); without it social\n"
           "                            sign-in is off\n"
           "  --token-seconds N         how long an identity-provider token may be used to link (default 3600)\n"
           "  --reset RULE              Tournament periods: Week (default), Day, Hour, Never or Minutes:N\n"
           "  --rivals N                seeded rival players (default 300)\n"
           "  --rival-seed N            seed of the rivals (default 1)\n"
           "  --logins-per-minute N     logins allowed per client address (default 60)\n"
           "  --calls-per-minute N      calls allowed per address and per session (default 1200)\n"
           "  --threads N               request threads and database connections (default 8); waiting\n"
           "                            connections hold none\n"
           "  --trusted-proxy ADDR      a reverse proxy whose X-Forwarded-For names the client, for the\n"
           "                            per-address limits (repeatable; exact addresses)\n"
           "  --reuse-port              share the port with other processes (SO_REUSEPORT); without it a\n"
           "                            port in use is refused\n"
           "  --test-clock FILE         tests only: read the time (ms since the epoch) from FILE\n"
           "  --quiet                   no access log\n"
           "  --help, --version\n";
}

// Works in argument order, so a repeated option such as --config keeps its last value. After an
// error, out still holds what the earlier arguments stored.
std::optional<std::string> ServerOptions::Parse(const std::vector<std::string>& args, ServerOptions& out) {
    using Setter = std::function<bool(const std::string&)>;
    // Each setter answers whether its value was acceptable. In (field = v, true) the assignment
    // runs only once the checks before it in the && chain have passed, and the expression still
    // yields true.
    const std::map<std::string, Setter> valued = {
        {"--listen",
         [&out](const std::string& v) {
             // The last colon divides host from port, so an IPv6 host keeps its own colons:
             // "a:b:80" gives host "a:b" and port 80. An empty host is refused by colon > 0.
             const auto colon = v.rfind(':');
             return colon != std::string::npos && colon > 0 && (out.Host = v.substr(0, colon), true) &&
                    ParseNumber(v.substr(colon + 1), out.Port, 0, 65535);
         }},
        {"--db",
         [&out](const std::string& v) {
             // Parsed only to check it; the option keeps the text as given.
             DatabaseAddress address;
             return DatabaseAddress::Parse(v, address) && (out.Database = v, true);
         }},
        {"--config", [&out](const std::string& v) { return !v.empty() && (out.ConfigDir = v, true); }},
        {"--content", [&out](const std::string& v) { return !v.empty() && (out.ContentDir = v, true); }},
        {"--title-id",
         [&out](const std::string& v) { return !v.empty() && v.size() <= 100 && (out.TitleId = v, true); }},
        {"--secret-file", [&out](const std::string& v) { return !v.empty() && (out.SecretFile = v, true); }},
        {"--token-seconds", [&out](const std::string& v) { return ParseNumber(v, out.TokenSeconds, 0, 86400); }},
        {"--reset", [&out](const std::string& v) { return ResetRule::Parse(v) && (out.Reset = v, true); }},
        {"--rivals", [&out](const std::string& v) { return ParseNumber(v, out.Rivals, 0, 100000); }},
        {"--rival-seed",
         [&out](const std::string& v) { return ParseNumber<std::uint64_t>(v, out.RivalSeed, 0, UINT64_MAX); }},
        {"--logins-per-minute",
         [&out](const std::string& v) {
             // The field is a double, while ParseNumber needs one type for the value and its
             // limits, so the number is read into an int first. Zero is refused, so the limit
             // cannot be set to nothing.
             int value = 0;
             return ParseNumber(v, value, 1, 100'000'000) && (out.LoginsPerMinute = value, true);
         }},
        {"--calls-per-minute",
         [&out](const std::string& v) {
             int value = 0;
             return ParseNumber(v, value, 1, 100'000'000) && (out.CallsPerMinute = value, true);
         }},
        {"--threads", [&out](const std::string& v) { return ParseNumber(v, out.Threads, 1, 256); }},
        {"--trusted-proxy",
         [&out](const std::string& v) { return IsIpAddress(v) && out.TrustedProxies.insert(v).second; }},
        {"--test-clock", [&out](const std::string& v) { return !v.empty() && (out.TestClockFile = v, true); }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // The walk goes on after this flag, so a later mistake is still reported: "--help
            // --nope" answers "unknown argument: --nope".
            out.Help = true;
        } else if (arg == "--version") {
            out.Version = true;
        } else if (arg == "--quiet") {
            out.Quiet = true;
        } else if (arg == "--reuse-port") {
            out.ReusePort = true;
        } else if (const auto found = valued.find(arg); found != valued.end()) {
            if (i + 1 >= args.size()) {
                return arg + " needs a value";
            }
            // ++i consumes the value, so the next round starts at the following option. The value
            // is taken whatever it looks like: "--config --quiet" sets ConfigDir to "--quiet" and
            // leaves Quiet false.
            if (!found->second(args[++i])) {
                return "bad value for " + arg + ": " + args[i];
            }
        } else {
            return "unknown argument: " + arg;
        }
    }
    return std::nullopt;
}

} // namespace twinspot::server
