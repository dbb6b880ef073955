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
#include <algorithm>
#include <future>
#include <string>
#include <vector>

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
               "click PlayButton\n" +
               COLLECT_DAY_REWARD +
               "click HudPlayButton\n"
               "wait 3\n"
               "quit\n";
    }

    // Starts the game in the background through `wrapper` (a shell prefix that ends by running the game),
    // its output also kept in the file "game.out".
    void Start(const std::string& script, const std::string& options, const std::string& wrapper = "") {
        test::PrepareFinishedTutorial(Data());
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

// A copy of the build's content whose pictures `broken` cannot be loaded: the first has no image files,
// the second lacks one of its two, the others are cut short in their first image.
std::filesystem::path BrokenContent(const std::filesystem::path& root, const std::vector<std::string>& broken) {
    const auto content = root / "content";
    std::filesystem::copy(TWINSPOT_TEST_CONTENT, content, std::filesystem::copy_options::recursive);
    for (std::size_t i = 0; i < broken.size(); ++i) {
        const auto images = content / "Pictures" / "Images" / broken[i];
        if (i == 0) {
            std::filesystem::remove_all(images);
        } else if (i == 1) {
            std::filesystem::remove(images / (broken[i] + "_2.jpg"));
        } else {
            const auto image = images / (broken[i] + "_1.jpg");
            const std::string whole = test::ReadText(image);
            const std::size_t scan = whole.find("\xFF\xDA");
            test::WriteText(image, whole.substr(0, scan == std::string::npos ? whole.size() / 2
                                                                             : scan + (whole.size() - scan) / 2));
        }
    }
    return content;
}

// The pictures of the build's catalogue with `differences` differences, easy ones only when asked.
std::vector<std::string> PicturesWith(std::size_t differences, bool easyOnly) {
    std::vector<std::string> found;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TWINSPOT_TEST_CONTENT) / "Pictures" / "Jsons")) {
        const auto picture = nlohmann::json::parse(test::ReadText(entry.path()));
        if (picture.value("Points", nlohmann::json::array()).size() == differences &&
            (!easyOnly || picture.value("Easy", false))) {
            found.push_back(picture.at("Id").get<std::string>());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

const std::string PLAY_FIRST_LEVEL = START_LEVEL + "wait 6\nscreenshot level.png\ntapdiff 0\nwait 1\nquit\n";

TEST_F(MatchRun, PicturesThatCannotBeLoadedAreLeftOutAndTheLevelIsPlayedWithOthers) {
    // The first level draws from the easy pictures with five differences: every one of them is broken, and
    // so is the first other picture with five differences, which a broken one is replaced by first.
    auto broken = PicturesWith(5, true);
    ASSERT_GE(broken.size(), 3U);
    for (const auto& id : PicturesWith(5, false)) {
        if (std::find(broken.begin(), broken.end(), id) == broken.end()) {
            broken.push_back(id);
            break;
        }
    }
    const auto content = BrokenContent(folder.Path(), broken);
    const auto run = Play(PLAY_FIRST_LEVEL, "--content " + test::Quote(content.string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("a truncated file"), std::string::npos) << "a truncated image is named" << run.output;
    std::size_t leftOut = 0;
    for (const auto& id : broken) {
        leftOut += run.output.find("Picture " + id + " cannot be loaded") != std::string::npos ? 1U : 0U;
    }
    EXPECT_GE(leftOut, 1U) << run.output;
    EXPECT_EQ(run.output.find(SHOWN), std::string::npos) << "another picture took its place" << run.output;
    EXPECT_EQ(Events("level_start").size(), 1U) << run.output;
    EXPECT_EQ(Events("diff_found").size(), 1U) << "the level is played on a picture that loaded" << run.output;
}

TEST_F(NoSilentFailureRun, ALevelWithoutAnyLoadablePictureShowsTheViewAndRetryWorksOnceThePicturesAreBack) {
    const auto pictures = PicturesWith(5, false);
    const auto content = BrokenContent(folder.Path(), pictures);
    Start("wait 1.5\n"
          "click PlayButton\n" +
              COLLECT_DAY_REWARD +
              "click HudPlayButton\n"
              "waitfile " +
              (folder.Path() / "cause-gone").string() +
              "\n"
              "screenshot no-pictures.png\n"
              "click ConnectionRetryButton\n"
              "wait 6\n"
              "tapdiff 0\n"
              "wait 1\n"
              "quit\n",
          "--content " + test::Quote(content.string()));
    ASSERT_TRUE(WaitShown()) << test::ReadText(Out());
    EXPECT_NE(test::ReadText(Out()).find("the level cannot be played"), std::string::npos) << test::ReadText(Out());
    for (const auto& id : pictures) {
        const auto images = content / "Pictures" / "Images" / id;
        std::filesystem::remove_all(images);
        std::filesystem::copy(std::filesystem::path(TWINSPOT_TEST_CONTENT) / "Pictures" / "Images" / id, images);
    }
    const auto run = Finish();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Occurrences(run.output, SHOWN), 1U) << run.output;
    EXPECT_EQ(Events("level_start").size(), 1U) << run.output;
    EXPECT_EQ(Events("diff_found").size(), 1U) << "the pictures load on Retry and the level is played" << run.output;
}

} // namespace
} // namespace twinspot
