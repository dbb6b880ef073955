/*
 * Checks how the content folder is picked from the program's own path: the share folder of the
 * same prefix when the program sits in its bin folder, and otherwise the build folder passed in.
 */
#include "app/InstalledContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../engine/TempFolder.h"

namespace twinspot {
namespace {

TEST(InstalledContent, AnInstalledProgramFindsTheContentBesideItAndABuiltOneItsBuildFolder) {
    test::TempFolder folder;
    const auto prefix = folder.Path() / "opt" / "games";
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share" / "twinspot" / "content");
    const auto bare = folder.Path() / "build" / "src" / "app";
    std::filesystem::create_directories(bare);
    // Nothing creates this path, so the fallback has to come back as given, without a check that
    // it exists.
    const std::filesystem::path build = "/somewhere/build/content";
    struct Case {
        const char* what;
        std::filesystem::path program;
        std::filesystem::path expected;
    };
    // Only the first program has a share/twinspot/content folder next to its bin folder. The empty
    // path stands for a program that could not find out where it is.
    const Case cases[] = {
        {"installed under a prefix", prefix / "bin" / "twinspot", prefix / "share" / "twinspot" / "content"},
        {"in its build folder", bare / "twinspot", build},
        {"unknown program path", {}, build},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InstalledContent::For(c.program, build), c.expected) << c.what;
    }
}

} // namespace
} // namespace twinspot
