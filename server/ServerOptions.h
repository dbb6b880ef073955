/*
 * Holds the server's settings as plain values; the initializers are the defaults that stand when
 * Parse meets no matching option.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace twinspot::server {

// twinspot-server's command line.
struct ServerOptions {
    std::string Host = "127.0.0.1";
    int Port = 8080;
    std::string Database = "sqlite:twinspot.db";
    std::string ConfigDir;
    std::string ContentDir;
    std::string TitleId = "TWINSPOT";
    std::string SecretFile;
    int TokenSeconds = 3600;
    std::string Reset = "Week";
    int Rivals = 300;
    std::uint64_t RivalSeed = 1;
    // A double, though Parse accepts only whole numbers from 1 to 100,000,000 for it.
    double LoginsPerMinute = 60;
    double CallsPerMinute = 1200;
    int Threads = 8;
    // Parse admits only IPv4 or IPv6 literals here, no host names or ranges.
    std::set<std::string> TrustedProxies;
    bool ReusePort = false;
    std::string TestClockFile;
    bool Quiet = false;
    bool Help = false;
    bool Version = false;

    // Fills the options from argv; answers the problem when the arguments are wrong.
    static std::optional<std::string> Parse(const std::vector<std::string>& args, ServerOptions& out);
    static std::string Usage();
};

} // namespace twinspot::server
