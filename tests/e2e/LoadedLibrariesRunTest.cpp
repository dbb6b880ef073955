#include <gtest/gtest.h>

#include <string>

#include "MatchRun.h"

namespace twinspot {
namespace {

// What a headless run loads, told by the dynamic loader itself: from the start to a running match (the
// pictures decoded, the sounds timed), nothing of a window's sound, of image formats the game has no
// files in, of a remote backend or of the content tool.
class LoadedLibrariesRunTest : public MatchRun {};

TEST_F(LoadedLibrariesRunTest, AHeadlessMatchLoadsNoLibraryItDoesNotUse) {
    test::PrepareFinishedTutorial(Data());
    test::WriteText(folder.Path() / "run.txt", std::string(START_LEVEL) + "frames 120\nquit\n");
    const test::ProcessResult run = test::RunCommand(
        "LD_DEBUG=files " + std::string(TWINSPOT_BINARY) + " --headless --seed 3 --data-dir " +
        test::Quote(Data().string()) + " --script " + test::Quote((folder.Path() / "run.txt").string()) +
        " --screenshot-dir " + test::Quote(Shots().string()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("file=libSDL2-2.0.so.0"), std::string::npos) << "the loader's own lines are read";
    EXPECT_NE(run.output.find("[Script] sound "), std::string::npos) << "sounds were played (on the null device)";
    for (const char* library : {"libSDL2_mixer", "libSDL2_image", "libcurl", "libcairo"}) {
        EXPECT_EQ(run.output.find(std::string("file=") + library), std::string::npos) << library << " was loaded";
    }
}

} // namespace
} // namespace twinspot
