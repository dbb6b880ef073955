// The privacy-consent dialog in the assembled game: asked first in the EEA, the pages opened through the
// named opener program, nothing reported before Accept, and never asked again once answered.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "DumpReader.h"
#include "MatchRun.h"

namespace twinspot {
namespace {

// Nodes in a scene dump are looked up by their full path, with the parents' names joined by
// slashes.
constexpr const char* DIALOG = "ConsentCanvas/ConsentDialog";
constexpr const char* ACCEPT = "ConsentCanvas/ConsentDialog/ConsentPanel/ConsentAcceptButton";

// Drives the real program with a script and a region, then reads what it left on disk. Start does
// not clear the data folder, so several starts in one test act as successive sessions of one
// player.
class ConsentRun : public MatchRun {
protected:
    // A run with the link opener replaced by a recorder that writes its arguments to opened.txt.
    test::ProcessResult Start(const std::string& script, const std::string& region) {
        const auto recorder = folder.Path() / "recorder.sh";
        // The recorder writes one line per argument, so an address split in two would show as two
        // lines. It writes to a .part file and renames it, so that the script's waitfile never
        // meets a half-written opened.txt.
        test::WriteText(recorder, "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + test::Quote(Opened().string() + ".part") +
                                      " && mv " + test::Quote(Opened().string() + ".part") + " " +
                                      test::Quote(Opened().string()) + "\n");
        // The script must be executable, since the game starts it as a program.
        std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
        // Runs before every start, also the later ones of a test, so a stored consent has to
        // survive it.
        test::PrepareFinishedTutorial(Data());
        test::WriteText(folder.Path() / "run.txt", script);
        // The variable is set for this one command only. Paths are quoted for the shell, but the
        // region is not, so it must be a plain code such as DE.
        return test::RunCommand("TWINSPOT_URL_OPENER=" + test::Quote(recorder.string()) + " " +
                                std::string(TWINSPOT_BINARY) + " --headless --seed 3 --region " + region +
                                " --data-dir " + test::Quote(Data().string()) + " --script " +
                                test::Quote((folder.Path() / "run.txt").string()) + " --screenshot-dir " +
                                test::Quote(Shots().string()));
    }
    std::filesystem::path Opened() const { return folder.Path() / "opened.txt"; }
    std::filesystem::path Analytics() const { return Data() / "analytics.jsonl"; }
    // A missing file and an empty one both count as nothing reported.
    bool AnalyticsWritten() const {
        return std::filesystem::exists(Analytics()) && !test::ReadText(Analytics()).empty();
    }
    // Reads the file afresh on each call, so the result follows the latest run. A missing file
    // gives an empty object, in which every lookup finds nothing.
    nlohmann::json Prefs() const {
        const auto file = Data() / "prefs.json";
        return std::filesystem::exists(file) ? nlohmann::json::parse(test::ReadText(file)) : nlohmann::json::object();
    }
    bool ConsentStored() const { return Prefs().contains("strings") && Prefs()["strings"].contains("Privacy_consent"); }
};

// Three sessions share one data folder: the first quits without an answer, the second accepts, the
// third must not be asked. The order matters, as each relies on what the one before did or did not
// store.
TEST_F(ConsentRun, InTheEeaTheDialogComesFirstAndOnlyAcceptLetsThePlayerOn) {
    // A long wait: without an answer the loading screen must not go on, and nothing may be reported.
    const auto asked = Start("frames 240\n"
                             "dump asked.jsonl\n"
                             "screenshot consent.png\n"
                             "click ConsentPrivacyPolicyButton\n"
                             "waitfile " +
                                 Opened().string() + "\n"
                                                     "frames 5\n"
                                                     "dump again.jsonl\n"
                                                     "quit\n",
                             "DE");
    ASSERT_EQ(asked.exitCode, 0) << asked.output;
    const auto first = test::ReadDump(Shots() / "asked.jsonl");
    // Stops here when the dialog is missing, because the lookups by path below need its nodes.
    ASSERT_EQ(first.count(DIALOG), 1u) << asked.output;
    EXPECT_TRUE(first.at(ACCEPT)["interactable"].get<bool>());
    EXPECT_EQ(first.at(ACCEPT)["text"], "Accept");
    EXPECT_EQ(first.at("ConsentCanvas/ConsentDialog/ConsentPanel/ConsentTitle")["text"], "Welcome");
    EXPECT_EQ(first.count("LoadingCanvas/LoadingView/PlayButton"), 0u) << "the loading waits for the answer";
    EXPECT_EQ(test::ReadText(Opened()), "https://twinspot.games/privacy\n") << "the page's address, one argument";
    EXPECT_EQ(test::ReadDump(Shots() / "again.jsonl").count(DIALOG), 1u) << "the dialog is shown again";
    EXPECT_FALSE(AnalyticsWritten()) << test::ReadText(Analytics());
    EXPECT_FALSE(ConsentStored());

    // The first session stored no answer, so the dialog is up again and has to be accepted before
    // the Play button can be reached.
    const auto accepted = Start("frames 30\n"
                                "click ConsentAcceptButton\n"
                                "wait 1.5\n"
                                "click PlayButton\n" +
                                    COLLECT_DAY_REWARD +
                                    "click HudPlayButton\n"
                                    "wait 10\n"
                                    "quit\n",
                                "DE");
    ASSERT_EQ(accepted.exitCode, 0) << accepted.output;
    // Exactly one, since the first session never got past the dialog to start a level.
    EXPECT_EQ(Events("level_start").size(), 1u) << "reported from the acceptance on";
    // The answer is JSON text held in a string of the preferences, so it is parsed a second time.
    // Comparing parsed objects ignores spacing and key order.
    EXPECT_EQ(nlohmann::json::parse(Prefs()["strings"]["Privacy_consent"].get<std::string>()),
              nlohmann::json({{"advertisingConsent", 0}, {"analyticsConsent", 0}}));

    // A later start asks nothing: the loading screen's Play button comes by itself.
    const auto later = Start("wait 1.5\n"
                             "dump later.jsonl\n"
                             "click PlayButton\n"
                             "frames 10\n"
                             "quit\n",
                             "DE");
    ASSERT_EQ(later.exitCode, 0) << later.output;
    EXPECT_EQ(test::ReadDump(Shots() / "later.jsonl").count(DIALOG), 0u);
}

// The same way into a level as after an acceptance, but with no click on the dialog, so a dialog
// that did appear would show in the dump.
TEST_F(ConsentRun, OutsideTheEeaNothingIsAskedAndReportingStartsAtOnce) {
    const auto run = Start("wait 1.5\n"
                           "dump start.jsonl\n"
                           "click PlayButton\n" +
                               COLLECT_DAY_REWARD +
                               "click HudPlayButton\n"
                               "wait 10\n"
                               "quit\n",
                           "US");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(test::ReadDump(Shots() / "start.jsonl").count(DIALOG), 0u);
    EXPECT_EQ(Events("level_start").size(), 1u);
    // Reporting here does not come from a silently stored consent: the key stays absent.
    EXPECT_FALSE(ConsentStored());
}

TEST_F(ConsentRun, ADamagedStoredAnswerIsAskedAgainInsteadOfStoppingTheStart) {
    // The preferences are written before the first start, so the folder may not exist yet.
    std::filesystem::create_directories(Data());
    // The preferences file itself is valid JSON; only the stored answer inside it breaks off after
    // the colon. This tests the reading of the answer, not of the file.
    test::WriteText(Data() / "prefs.json", R"({"strings":{"Privacy_consent":"{\"advertisingConsent\":"}})");
    // Norway is in the EEA though not in the EU, so the dialog is due here as well.
    const auto run = Start("frames 60\n"
                           "dump asked.jsonl\n"
                           "click ConsentAcceptButton\n"
                           "wait 1.5\n"
                           "click PlayButton\n"
                           "frames 10\n"
                           "quit\n",
                           "NO");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(test::ReadDump(Shots() / "asked.jsonl").count(DIALOG), 1u);
    // The new answer has replaced the damaged text, and it parses again.
    EXPECT_EQ(nlohmann::json::parse(Prefs()["strings"]["Privacy_consent"].get<std::string>()),
              nlohmann::json({{"advertisingConsent", 0}, {"analyticsConsent", 0}}));
}

} // namespace
} // namespace twinspot
