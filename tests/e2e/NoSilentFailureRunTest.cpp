// What the player sees when Play cannot work: the backend unreachable, the data folder read-only, the disk
// full, a level's pictures missing. Each run shows the connection-error view, and Retry works once the
// test has taken the cause away. The game runs in the background; it tells the test when it shows the
// view (a log line), and waits, with "waitfile", until the test says the cause is gone.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

#include "MatchRun.h"
#include "XServer.h"

namespace twinspot {
namespace {

using namespace std::chrono_literals;

constexpr const char* SHOWN = "[ConnectionHandler] connection error shown";
constexpr auto RUN_LIMIT = 120s;

std::size_t Occurrences(const std::string& text, const std::string& fragment) {
    std::size_t count = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) {
        ++count;
    }
    return count;
}

// A loopback port that nothing listens on now (the kernel's pick, let go again).
int FreePort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (socket >= 0) {
            ::close(socket);
        }
        return -1;
    }
    ::close(socket);
    return ntohs(address.sin_port);
}

class NoSilentFailureRun : public MatchRun {
protected:
    // A run left waiting by a failed check goes on to its end instead of waiting out its waitfile.
    void TearDown() override { CauseGone(); }

    // From the error view to a started level, once the test has written the file "cause-gone".
    std::string RetryScript(const std::string& errorShot) const {
        return "wait 1.5\n" + (errorShot.empty() ? std::string() : "screenshot " + errorShot + "\n") + "waitfile " +
               (folder.Path() / "cause-gone").string() +
               "\n"
               "click ConnectionRetryButton\n"
               "wait 1\n"
               "screenshot after-retry.png\n"
               "click PlayButton\n"
               "frames 10\n"
               "click HudPlayButton\n"
               "wait 3\n"
               "quit\n";
    }

    // Starts the game in the background through `wrapper` (a shell prefix that ends by running the game),
    // its output also kept in the file "game.out".
    void Start(const std::string& script, const std::string& options, const std::string& wrapper = "") {
        test::WriteText(folder.Path() / "run.txt", script);
        const std::string game = std::string(TWINSPOT_BINARY) + " --headless --seed 3 " + options + " --data-dir " +
                                 test::Quote(Data().string()) + " --script " +
                                 test::Quote((folder.Path() / "run.txt").string()) + " --screenshot-dir " +
                                 test::Quote(Shots().string());
        const std::string command = "{ " + wrapper + " " + game + "; } 2>&1 | tee " + test::Quote(Out().string());
        _game = std::async(std::launch::async, [command] { return test::RunCommand(command); });
    }
    bool WaitShown(std::size_t times = 1) {
        return test::WaitFor([&] { return Occurrences(test::ReadText(Out()), SHOWN) >= times; }, RUN_LIMIT);
    }
    // Lets the game's script go on past its waitfile.
    void CauseGone() { test::WriteText(folder.Path() / "cause-gone", ""); }
    test::ProcessResult Finish() {
        CauseGone();
        return _game.get();
    }
    std::string Pid() const {
        std::string pid = test::ReadText(folder.Path() / "pid");
        while (!pid.empty() && pid.back() == '\n') {
            pid.pop_back();
        }
        return pid;
    }
    std::filesystem::path Out() const { return folder.Path() / "game.out"; }

    // The run after the cause was taken away: signed in, no second error, a level started.
    void ExpectRetryWorked(const test::ProcessResult& run) {
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Occurrences(run.output, SHOWN), 1U) << run.output;
        const auto retried = run.output.find("[ConnectionHandler] retry: signing in again");
        ASSERT_NE(retried, std::string::npos) << run.output;
        EXPECT_NE(run.output.find("PlayFab login success.", retried), std::string::npos) << run.output;
        EXPECT_EQ(Events("level_start").size(), 1U) << run.output;
    }
    // The player's first run, so that the failing run is a returning player's.
    void FirstRun() {
        const auto run = Play("wait 1.5\nquit\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::filesystem::remove(Data() / "analytics.jsonl");
    }

private:
    std::future<test::ProcessResult> _game;
};

TEST_F(NoSilentFailureRun, AnUnreachableBackendShowsTheViewAndRetryWorksOnceAServerListens) {
    const int port = FreePort();
    ASSERT_GT(port, 0);
    Start(RetryScript("connection-error.png"), "--backend http://127.0.0.1:" + std::to_string(port));
    ASSERT_TRUE(WaitShown()) << test::ReadText(Out());

    test::WriteText(folder.Path() / "secret", "e2e-only-signing-key-0123456789abcdef0123456789");
    const auto out = folder.Path() / "server.out";
    const std::string command =
        "exec " + test::Quote(TWINSPOT_SERVER_BINARY) + " --listen 127.0.0.1:" + std::to_string(port) + " --db " +
        test::Quote("sqlite:" + (folder.Path() / "server.db").string()) + " --config " +
        test::Quote((std::filesystem::path(TWINSPOT_TEST_CONTENT) / "config").string()) + " --content " +
        test::Quote(TWINSPOT_TEST_CONTENT) + " --secret-file " + test::Quote((folder.Path() / "secret").string()) +
        " --rivals 0 --quiet > " + test::Quote(out.string()) + " 2> " + test::Quote((folder.Path() / "server.log").string());
    test::Child server({"sh", "-c", command});
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(test::WaitFor([&] { return test::ReadText(out).find("listening on ") != std::string::npos; }, 20s))
        << test::ReadText(folder.Path() / "server.log");

    const auto run = Finish();
    ExpectRetryWorked(run);
    // The view was up on the loading screen, and gone after Retry.
    EXPECT_GT(test::DifferentPixelShare((Shots() / "connection-error.png").string(),
                                        (Shots() / "after-retry.png").string(), 40),
              0.2)
        << run.output;
}

TEST_F(NoSilentFailureRun, AReadOnlyDataFolderShowsTheViewAndRetryWorksOnceItIsWritable) {
    FirstRun();
    // Root ignores permission bits: a read-only bind mount in a mount namespace of the game's own holds
    // for root too. Without the right to make one, a user who is not root gets the permission bits.
    const bool mounts = test::RunCommand("unshare -m true").exitCode == 0;
    if (!mounts && ::geteuid() == 0) {
        GTEST_SKIP() << "no mount namespace to make a read-only folder for root in";
    }
    const std::string data = test::Quote(Data().string());
    if (mounts) {
        test::WriteText(folder.Path() / "read-only.sh", "echo $$ > " + test::Quote((folder.Path() / "pid").string()) +
                                                            "\nmount --bind " + data + " " + data +
                                                            " && mount -o remount,bind,ro " + data + " " + data +
                                                            " || exit 97\nexec \"$@\"\n");
        Start(RetryScript("read-only.png"), "", "unshare -m sh " + test::Quote((folder.Path() / "read-only.sh").string()));
    } else {
        std::filesystem::permissions(Data(), std::filesystem::perms::owner_write | std::filesystem::perms::group_write | std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
        Start(RetryScript("read-only.png"), "");
    }
    ASSERT_TRUE(WaitShown()) << test::ReadText(Out());
    if (mounts) {
        const auto writable = test::RunCommand("nsenter -t " + Pid() + " -m mount -o remount,bind,rw " + data + " " + data);
        ASSERT_EQ(writable.exitCode, 0) << writable.output;
    } else {
        std::filesystem::permissions(Data(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    }
    ExpectRetryWorked(Finish());
}

TEST_F(NoSilentFailureRun, AFullDiskShowsTheViewAndRetryWorksOnceThereIsRoom) {
    FirstRun();
    std::filesystem::remove(Data() / "backend.sqlite");
    // Every write into a file fails with EFBIG, as on a full disk, until the test lifts the limit; the
    // output goes through a pipe, which the limit does not cover. No screenshot can be written meanwhile.
    test::WriteText(folder.Path() / "full.sh", "echo $$ > " + test::Quote((folder.Path() / "pid").string()) +
                                                   "\nulimit -S -f 0\ntrap '' XFSZ\nexec \"$@\"\n");
    Start(RetryScript(""), "", "sh " + test::Quote((folder.Path() / "full.sh").string()));
    ASSERT_TRUE(WaitShown()) << test::ReadText(Out());
    const auto room = test::RunCommand("prlimit --pid " + Pid() + " --fsize=unlimited");
    ASSERT_EQ(room.exitCode, 0) << room.output;
    ExpectRetryWorked(Finish());
}

} // namespace
} // namespace twinspot
