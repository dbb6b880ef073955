// A game without its content folder or its configuration says so on the screen and in the log, and the
// run ends with a failure instead of a white screen or a loading screen that never ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MatchRun.h"

namespace twinspot {
namespace {

TEST_F(MatchRun, MissingContentOrConfigurationIsSaidAndTheRunFails) {
    const auto copied = folder.Path() / "no-config";
    std::filesystem::copy(TWINSPOT_TEST_CONTENT, copied, std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(copied / "config");
    const auto empty = folder.Path() / "empty-config";
    std::filesystem::copy(TWINSPOT_TEST_CONTENT, empty, std::filesystem::copy_options::recursive);
    for (const auto& entry : std::filesystem::directory_iterator(empty / "config")) {
        std::filesystem::remove(entry.path());
    }
    struct Case {
        std::filesystem::path content;
        const char* said;
    };
    const Case cases[] = {
        {folder.Path() / "absent", "content folder"},
        {copied, "configuration folder"},
        {empty, "holds no configuration"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content.string());
        std::filesystem::remove_all(Shots());
        const auto run = Play("frames 5\nscreenshot failure.png\nclick StartupFailureQuitButton\nframes 2\n",
                              "--content " + test::Quote(c.content.string()));
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("error [App] The game's "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.content.string()), std::string::npos) << "the folder is named" << run.output;
        EXPECT_TRUE(std::filesystem::exists(Shots() / "failure.png")) << "the message is on the screen";
    }
}

} // namespace
} // namespace twinspot
