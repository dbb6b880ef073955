// Facebook sign-in from the save-progress window, played by the real game: the one-time present, signing out
// and in again, a second device that takes over the first one's progress through a twinspot-server, and a
// token the server refuses.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "DumpReader.h"
#include "MatchRun.h"
#include "XServer.h"

namespace twinspot {
namespace {

using namespace std::chrono_literals;

constexpr const char* PANEL = "ResultsCanvas/SaveProgressWindow/View/Panel/";
constexpr const char* BUTTON = "ResultsCanvas/SaveProgressWindow/View/Panel/SignInFacebookButton";
constexpr const char* MESSAGE = "ResultsCanvas/SaveProgressWindow/View/Panel/SignInMessage";
constexpr const char* COINS = "MapCanvas/Hud/CoinsPanel/CoinsAmount";
// Every backend call of a sign-in is settled before the next frame of a headless run, so this is plenty.
constexpr const char* SETTLE = "frames 20\n";

// Names the account in the open window (letters only, typed key by key) and presses the provider's button.
std::string SignInHere(const std::string& account, const std::string& button) {
    std::string script = "click SignInAccountField\n";
    for (const char letter : account) {
        script += std::string("key ") + letter + "\n";
    }
    return script + "click " + button + "\n" + SETTLE;
}

// Opens the settings' window and signs in.
std::string SignIn(const std::string& account, const std::string& button = "SignInFacebookButton") {
    return "open saveprogress\n" + SignInHere(account, button);
}

std::string Dump(const std::filesystem::path& file) { return "dump " + file.string() + "\n"; }

// The text of a node in a dump, or "(absent)".
std::string TextOf(const std::filesystem::path& dump, const std::string& path) {
    const auto nodes = test::ReadDump(dump);
    const auto found = nodes.find(path);
    if (found == nodes.end()) {
        return "(absent)";
    }
    const auto& text = found->second.at("text");
    return text.is_string() ? text.get<std::string>() : "";
}

nlohmann::json Prefs(const std::filesystem::path& data) {
    return nlohmann::json::parse(test::ReadText(data / "prefs.json"));
}

// A twinspot-server on a free port of loopback, stopped with the object.
class Server {
public:
    Server(const std::filesystem::path& folder, const std::string& options) {
        test::WriteText(folder / "secret", "e2e-only-signing-key-0123456789abcdef0123456789");
        const auto out = folder / "server.out";
        const std::string command =
            "exec " + test::Quote(TWINSPOT_SERVER_BINARY) + " --listen 127.0.0.1:0 --db " +
            test::Quote("sqlite:" + (folder / "server.db").string()) + " --config " +
            test::Quote((std::filesystem::path(TWINSPOT_TEST_CONTENT) / "config").string()) + " --secret-file " +
            test::Quote((folder / "secret").string()) + " --rivals 0 --quiet " + options + " > " +
            test::Quote(out.string()) + " 2> " + test::Quote((folder / "server.log").string());
        _process = std::make_unique<test::Child>(std::vector<std::string>{"sh", "-c", command});
        if (_process->Started() &&
            test::WaitFor([&] { return test::ReadText(out).find('\n') != std::string::npos; }, 20s)) {
            const std::string line = test::ReadText(out);
            _address = "http://127.0.0.1:" + line.substr(line.rfind(':') + 1, line.find('\n') - line.rfind(':') - 1);
        }
    }
    const std::string& Address() const { return _address; }

private:
    std::unique_ptr<test::Child> _process;
    std::string _address;
};

class SignInRun : public MatchRun {
protected:
    std::filesystem::path Out(const std::string& name) const { return folder.Path() / name; }
};

TEST_F(SignInRun, LinkingGrantsThePresentOnceNeverAgainAfterUnlinkRelinkOrRestart) {
    const auto run = Play(FIRST_MAP + Dump(Out("before.txt")) + SignIn("ada") + Dump(Out("linked.txt")) +
                          "screenshot linked.png\nclick SignInFacebookButton\n" + SETTLE + Dump(Out("unlinked.txt")) +
                          "click SignInFacebookButton\n" + SETTLE + Dump(Out("relinked.txt")) + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const int start = std::stoi(TextOf(Out("before.txt"), COINS));
    EXPECT_EQ(TextOf(Out("linked.txt"), BUTTON), "Sign out of Facebook");
    EXPECT_NE(TextOf(Out("linked.txt"), MESSAGE).find("200 coins"), std::string::npos);
    EXPECT_EQ(std::stoi(TextOf(Out("linked.txt"), COINS)), start + 200);
    EXPECT_EQ(TextOf(Out("unlinked.txt"), BUTTON), "Sign in with Facebook");
    // The map's badge shows the Facebook name while linked, the player's own name again after.
    constexpr const char* BADGE_NAME = "MapCanvas/ProfileBadge/ProfileBadgeName";
    const std::string ownName = TextOf(Out("before.txt"), BADGE_NAME);
    EXPECT_EQ(ownName.rfind("user", 0), 0U) << ownName;
    EXPECT_EQ(TextOf(Out("linked.txt"), BADGE_NAME), "ada");
    EXPECT_EQ(TextOf(Out("unlinked.txt"), BADGE_NAME), ownName);
    EXPECT_EQ(TextOf(Out("unlinked.txt"), MESSAGE), "Signed out. Your progress stays on this device.");
    EXPECT_EQ(TextOf(Out("relinked.txt"), BUTTON), "Sign out of Facebook");
    EXPECT_EQ(TextOf(Out("relinked.txt"), MESSAGE), "Signed in. Your progress is saved to your account.");
    EXPECT_EQ(std::stoi(TextOf(Out("relinked.txt"), COINS)), start + 200) << "no second present";
    EXPECT_EQ(SavedCoins(SaveData()), start + 200);
    EXPECT_EQ(Prefs(Data())["ints"]["present"], 1);
    EXPECT_EQ(Prefs(Data())["ints"]["was_linked"], 1);

    // After a restart the window knows the account is linked; out and in again pays nothing either.
    const auto again = Play(RETURN_TO_MAP + "open saveprogress\nframes 2\n" + Dump(Out("restart.txt")) +
                            "click SignInFacebookButton\n" + SETTLE + SignIn("ada") +
                            Dump(Out("restart-relinked.txt")) + "quit\n");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(TextOf(Out("restart.txt"), BUTTON), "Sign out of Facebook");
    EXPECT_EQ(TextOf(Out("restart-relinked.txt"), BUTTON), "Sign out of Facebook");
    EXPECT_EQ(std::stoi(TextOf(Out("restart-relinked.txt"), COINS)), start + 200);
    EXPECT_EQ(run.output.find("\"AccessToken\""), std::string::npos) << "no token in the log";
}

TEST_F(SignInRun, WithoutAnAccountNameTheWindowSaysWhatIsMissing) {
    const auto run = Play(FIRST_MAP + "open saveprogress\nclick SignInFacebookButton\n" + SETTLE +
                          Dump(Out("empty.txt")) + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(TextOf(Out("empty.txt"), MESSAGE), "Enter the name of your account first.");
    EXPECT_EQ(TextOf(Out("empty.txt"), BUTTON), "Sign in with Facebook");
}

TEST_F(SignInRun, SecondDeviceSignedInToTheSameAccountPlaysOnWithTheFirstOnesProgress) {
    const Server server(folder.Path(), "");
    ASSERT_FALSE(server.Address().empty()) << test::ReadText(folder.Path() / "server.log");
    const std::string backend = "--backend " + server.Address();

    // The first device signs in, then wins its first level: the progress goes to the account as it is made.
    const auto first = Play(FIRST_MAP + SignIn("kim") + "click SignInCloseButton\nframes 5\n" +
                                "click HudPlayButton\ntapdiff 0\ntapdiff 1\ntapdiff 2\ntapdiff 3\ntapdiff 4\n"
                                "wait 12\nclick WinTapArea\nwait 4\nquit\n",
                            backend);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto firstSave = SaveData();
    const int firstLevel = firstSave["PlayerProgress"]["LastLevelId"];
    ASSERT_GE(firstLevel, 0) << "a level is won";
    const double firstCoins = SavedCoins(firstSave);

    // The second device: its own data folder, its own backend account.
    std::filesystem::rename(Data(), folder.Path() / "first-device");
    const auto second = Play(FIRST_MAP + Dump(Out("second-before.txt")) + SignIn("kim") +
                                 Dump(Out("second-linked.txt")) + "screenshot second.png\nquit\n",
                             backend);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const auto secondSave = SaveData();
    EXPECT_EQ(secondSave["PlayerProgress"]["LastLevelId"], firstLevel) << "the first device's progress";
    EXPECT_EQ(SavedCoins(secondSave), firstCoins + 200) << "its coins, and this installation's own present";
    EXPECT_EQ(std::stoi(TextOf(Out("second-linked.txt"), COINS)), static_cast<int>(firstCoins) + 200);
    EXPECT_NE(second.output.find("the saved progress of the account is ahead"), std::string::npos) << second.output;
}

TEST_F(SignInRun, TokenTheServerRefusesIsReportedAndGrantsNothing) {
    // Tokens that expire the moment they are issued: every link is refused.
    const Server server(folder.Path(), "--token-seconds 0");
    ASSERT_FALSE(server.Address().empty()) << test::ReadText(folder.Path() / "server.log");
    const auto run = Play(FIRST_MAP + Dump(Out("before.txt")) + SignIn("eve") + Dump(Out("refused.txt")) +
                              "screenshot refused.png\nquit\n",
                          "--backend " + server.Address());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(TextOf(Out("refused.txt"), MESSAGE),
              "The sign-in could not be verified and was refused. Please sign in again.");
    EXPECT_EQ(TextOf(Out("refused.txt"), BUTTON), "Sign in with Facebook");
    EXPECT_EQ(TextOf(Out("refused.txt"), COINS), TextOf(Out("before.txt"), COINS));
    EXPECT_FALSE(Prefs(Data())["ints"].contains("present"));
    EXPECT_NE(run.output.find("InvalidFacebookToken"), std::string::npos) << run.output;
}

// Google and Apple tokens are verified by the server as Facebook's are: an expired one is refused with the
// message, pays nothing and leaves the provider signed out.
TEST_F(SignInRun, GoogleAndAppleTokensTheServerRefusesAreReportedAndGrantNothing) {
    const Server server(folder.Path(), "--token-seconds 0");
    ASSERT_FALSE(server.Address().empty()) << test::ReadText(folder.Path() / "server.log");
    const auto run = Play(FIRST_MAP + Dump(Out("before.txt")) + SignIn("eve", "SignInGoogleButton") +
                              Dump(Out("google.txt")) + "click SignInAppleButton\n" + SETTLE + Dump(Out("apple.txt")) +
                              "quit\n",
                          "--backend " + server.Address());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const auto& [dump, button, caption] :
         std::vector<std::tuple<std::string, std::string, std::string>>{{"google.txt", "Google", "Sign in with Google"},
                                                                        {"apple.txt", "Apple", "Sign in with Apple"}}) {
        SCOPED_TRACE(button);
        EXPECT_EQ(TextOf(Out(dump), MESSAGE), "The sign-in could not be verified and was refused. Please sign in again.");
        EXPECT_EQ(TextOf(Out(dump), std::string(PANEL) + "SignIn" + button + "Button"), caption);
        EXPECT_EQ(TextOf(Out(dump), COINS), TextOf(Out("before.txt"), COINS));
    }
    const auto prefs = Prefs(Data());
    EXPECT_FALSE(prefs["ints"].contains("present"));
    EXPECT_EQ(prefs["strings"].value("google_user-id", ""), "");
    EXPECT_EQ(prefs["strings"].value("user-id", ""), "");
    EXPECT_NE(run.output.find("NotAuthorized"), std::string::npos) << run.output;
}

// Signed in with Apple from the settings, the window offers only signing out of Apple; the user id is kept, and
// the next start still knows it.
TEST_F(SignInRun, AppleSignInShowsOnlyItsOwnButtonAndSurvivesARestart) {
    const auto run = Play(FIRST_MAP + Dump(Out("before.txt")) + "open saveprogress\nframes 2\n" +
                          "screenshot signin-en.png\n" + SignInHere("ada", "SignInAppleButton") + Dump(Out("apple.txt")) +
                          "screenshot apple-en.png\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(TextOf(Out("apple.txt"), std::string(PANEL) + "SignInAppleButton"), "Sign out of Apple");
    EXPECT_EQ(TextOf(Out("apple.txt"), BUTTON), "(absent)") << "Facebook hides";
    EXPECT_EQ(TextOf(Out("apple.txt"), std::string(PANEL) + "SignInGoogleButton"), "(absent)") << "Google hides";
    EXPECT_EQ(TextOf(Out("apple.txt"), std::string(PANEL) + "AccountRow/Label"), "(absent)");
    EXPECT_EQ(std::stoi(TextOf(Out("apple.txt"), COINS)), std::stoi(TextOf(Out("before.txt"), COINS)) + 200);
    EXPECT_FALSE(Prefs(Data())["strings"].value("user-id", "").empty());

    const auto again = Play(RETURN_TO_MAP + "open saveprogress\nframes 2\n" + Dump(Out("restart.txt")) +
                            "click SignInAppleButton\n" + SETTLE + Dump(Out("out.txt")) + "quit\n");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(TextOf(Out("restart.txt"), std::string(PANEL) + "SignInAppleButton"), "Sign out of Apple");
    EXPECT_EQ(TextOf(Out("out.txt"), std::string(PANEL) + "SignInGoogleButton"), "Sign in with Google")
        << "signed out, every provider is offered again";
    EXPECT_EQ(TextOf(Out("out.txt"), MESSAGE), "Signed out. Your progress stays on this device.");
    EXPECT_EQ(Prefs(Data())["strings"].value("user-id", "x"), "");
}

// The loading screen's sign-in button opens the window over the loading screen; a Google sign-in there takes the
// player on to the map with the present.
TEST_F(SignInRun, GoogleSignInFromTheLoadingScreenGoesOnToTheMap) {
    const auto run = Play("wait 1.5\nframes 5\nscreenshot loading-en.png\n" + Dump(Out("loading.txt")) +
                          "click SignInButton\nframes 3\nscreenshot loading-signin-en.png\n" +
                          SignInHere("kim", "SignInGoogleButton") + "frames 10\n" + Dump(Out("map.txt")) +
                          "screenshot loading-signed-en.png\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(TextOf(Out("loading.txt"), "LoadingCanvas/LoadingView/SignInButton/Caption"), "Sign in");
    EXPECT_EQ(TextOf(Out("map.txt"), "LoadingCanvas/LoadingView/SignInButton/Caption"), "(absent)")
        << "the loading screen is gone";
    EXPECT_NE(TextOf(Out("map.txt"), "MapCanvas/Hud/HudPlayButton/Caption"), "(absent)") << "the map shows";
    EXPECT_EQ(Prefs(Data())["ints"]["present"], 1);
    EXPECT_FALSE(Prefs(Data())["strings"].value("google_user-id", "").empty());
}

} // namespace
} // namespace twinspot
