// The game against a real twinspot-server (--backend URL) instead of its embedded backend: it signs in
// there, and its configuration comes from the server's title data, not from the packaged records.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "MatchRun.h"
#include "XServer.h"

namespace twinspot {
namespace {

using namespace std::chrono_literals;

constexpr double SERVER_START_COINS = 777.0;

TEST_F(MatchRun, AgainstATwinspotServerTheStartProfileComesFromItsTitleData) {
    // The server serves the packaged records, with a start profile of its own.
    const auto config = folder.Path() / "server-config";
    std::filesystem::copy(std::filesystem::path(TWINSPOT_TEST_CONTENT) / "config", config);
    auto profile = nlohmann::json::parse(test::ReadText(config / "StartProfile.json"));
    for (auto& resource : profile["Resources"]) {
        if (resource["Type"] == "Soft") {
            resource["Value"] = SERVER_START_COINS;
        }
    }
    test::WriteText(config / "StartProfile.json", profile.dump(2));
    test::WriteText(folder.Path() / "secret", "e2e-only-signing-key-0123456789abcdef0123456789");

    const auto out = folder.Path() / "server.out";
    const std::string command = "exec " + test::Quote(TWINSPOT_SERVER_BINARY) + " --listen 127.0.0.1:0 --db " +
                                test::Quote("sqlite:" + (folder.Path() / "server.db").string()) + " --config " +
                                test::Quote(config.string()) + " --content " + test::Quote(TWINSPOT_TEST_CONTENT) +
                                " --secret-file " + test::Quote((folder.Path() / "secret").string()) +
                                " --rivals 0 --quiet > " + test::Quote(out.string()) + " 2> " +
                                test::Quote((folder.Path() / "server.log").string());
    test::Child server({"sh", "-c", command});
    ASSERT_TRUE(server.Started());
    const std::string marker = "listening on ";
    ASSERT_TRUE(test::WaitFor([&] { return test::ReadText(out).find('\n') != std::string::npos; }, 20s))
        << test::ReadText(folder.Path() / "server.log");
    const std::string line = test::ReadText(out);
    ASSERT_EQ(line.rfind(marker, 0), 0u) << line;
    const std::string port = line.substr(line.rfind(':') + 1, line.find('\n') - line.rfind(':') - 1);

    // A first start: the fresh record takes the start profile of the configuration.
    freshStart = true;
    const auto run = Play("wait 3\nscreenshot map.png\nquit\n", "--backend http://127.0.0.1:" + port);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Remote data loaded and ready"), std::string::npos) << run.output;
    EXPECT_EQ(SavedCoins(SaveData()), SERVER_START_COINS) << "the start profile is the server's";
}

} // namespace
} // namespace twinspot
