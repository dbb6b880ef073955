// A scripted coin-pack purchase killed (SIGKILL) at random moments, again and again: after each restart the
// pack is granted exactly once or not at all, and the desktop store holds no charge without its grant.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <chrono>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ShopRun.h"

extern char** environ;

namespace twinspot {
namespace {

// Two batches of 50 kills (at least 100 in all), each a test of its own so that they may run side by side.
constexpr int BATCHES = 2;
constexpr int KILLS = 50;
constexpr int MAX_RUNS = 125;
constexpr double START_COINS = 50.0;
constexpr double PACK_COINS = 500.0;

// One run of the game, killed on the file replacement number `killAt` in its data folder (every record is
// replaced atomically, so these are the moments its state moves on), then after a random few microseconds
// more. Returns whether it was killed; 0 runs to the end.
bool RunAndKill(const std::vector<std::string>& arguments, const std::filesystem::path& data, int killAt,
                std::chrono::microseconds extra) {
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    ::inotify_add_watch(watch, data.c_str(), IN_MOVED_TO);
    std::vector<char*> argv;
    for (const auto& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    ::posix_spawn_file_actions_destroy(&actions);
    int seen = 0;
    bool killed = false;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, 20) <= 0) {
            continue;
        }
        alignas(inotify_event) std::array<char, 4096> buffer{};
        const ssize_t length = ::read(watch, buffer.data(), buffer.size());
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (++seen == killAt && !killed) {
                const auto until = std::chrono::steady_clock::now() + extra;
                while (std::chrono::steady_clock::now() < until) {
                }
                ::kill(pid, SIGKILL);
                killed = true;
            }
        }
    }
    ::close(watch);
    return killed && WIFSIGNALED(status);
}

// Sets the coins, aims and energy of the record for the next purchase (every level started costs energy),
// leaving everything else (the granted purchases above all) as the last run left it.
void SeedCoins(const std::filesystem::path& data) {
    auto save = nlohmann::json::parse(test::ReadText(data / "save.data"));
    for (auto& resource : save["PlayerResources"]["_resourcesList"]) {
        if (resource["Type"] == "Soft") {
            resource["Value"] = START_COINS;
        }
        if (resource["Type"] == "Aim") {
            resource["Value"] = 0.0;
        }
        if (resource["Type"] == "Energy") {
            resource["Value"] = 10.0;
        }
    }
    test::WriteText(data / "save.data", save.dump());
}

class PurchaseKillTest : public ::testing::TestWithParam<int> {};

TEST_P(PurchaseKillTest, AKilledPurchaseIsGrantedOnceOrNotAtAllAndNeverChargedWithoutAGrant) {
    test::TempFolder folder;
    const auto data = folder.Path() / "data";
    WriteSave(data, START_COINS, 0.0);
    const auto buy = folder.Path() / "buy.txt";
    const auto check = folder.Path() / "check.txt";
    test::WriteText(buy, std::string(TO_THE_COIN_SHOP) + "click Buy_coins_small\nclick TestStoreBuyButton\nframes 5\nquit\n");
    // By the first picture the shop has started the store and granted what the killed run left charged.
    test::WriteText(check, "tapdiff 0\nquit\n");
    const auto arguments = [&](const std::filesystem::path& script) {
        return std::vector<std::string>{TWINSPOT_BINARY, "--headless", "--seed", "3", "--level", "2",
                                        "--data-dir", data.string(), "--script", script.string()};
    };

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    // A run replaces its files about eleven times, the purchase's own from the sixth on.
    std::uniform_int_distribution<int> moment(1, 11);
    std::uniform_int_distribution<int> extra(0, 1500);
    std::set<std::string> charged;
    int kills = 0;
    int grantedAfterKills = 0;
    for (int run = 0; run < MAX_RUNS && kills < KILLS; ++run) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", run " + std::to_string(run));
        SeedCoins(data);
        const bool killed = RunAndKill(arguments(buy), data, moment(random), std::chrono::microseconds(extra(random)));
        kills += killed ? 1 : 0;
        const auto restart = test::RunCommand(std::string(TWINSPOT_BINARY) + " --headless --seed 3 --level 2 --data-dir " +
                                              test::Quote(data.string()) + " --script " + test::Quote(check.string()));
        ASSERT_EQ(restart.exitCode, 0) << restart.output;

        const auto save = nlohmann::json::parse(test::ReadText(data / "save.data"));
        const auto& grantedList = save["PlayerResources"].value("GrantedPurchases", nlohmann::json::array());
        std::set<std::string> granted;
        for (const auto& id : grantedList) {
            ASSERT_TRUE(granted.insert(id.get<std::string>()).second) << "granted twice: " << id;
        }
        int newCharges = 0;
        for (const auto& charge : Charges(data)) {
            const std::string id = charge["purchase"];
            ASSERT_TRUE(charge["finished"].get<bool>()) << "the grant of " << id << " is saved, the store not told";
            newCharges += charged.insert(id).second ? 1 : 0;
        }
        ASSERT_LE(newCharges, 1) << "one purchase a run";
        // The record keeps a granted id only while the store may still report its charge, so finished
        // charges leave the list at a later start; the coins show that each charge was granted, once.
        for (const auto& id : granted) {
            ASSERT_TRUE(charged.count(id) == 1) << "granted without a charge: " << id;
        }
        ASSERT_DOUBLE_EQ(Held(save, "Soft"), START_COINS + PACK_COINS * newCharges)
            << "the pack's coins, once: a charge without its grant, or granted twice";
        grantedAfterKills += killed && newCharges == 1 ? 1 : 0;
    }
    std::printf("batch %d: %d kills, %d of them after the charge (granted at the restart or before)\n", GetParam(), kills,
                grantedAfterKills);
    EXPECT_GE(kills, KILLS) << "seed " << seed;
    // The kills land on both sides of the charge: some purchases went through, some never started.
    EXPECT_GT(grantedAfterKills, 0) << "seed " << seed;
    EXPECT_LT(grantedAfterKills, kills) << "seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Batches, PurchaseKillTest, ::testing::Range(0, BATCHES));

} // namespace
} // namespace twinspot
