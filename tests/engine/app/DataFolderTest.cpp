/*
 * Checks how the data folder is chosen from an override and the environment, and how it is then
 * made ready on disk. Resolve reads variables through a callback, so the cases use a map and leave
 * the process environment alone. Both steps give back an optional folder and explain a failure
 * through the error string.
 */
#include "engine/app/DataFolder.h"

#include <map>

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace twinspot {
namespace {

TEST(DataFolder, ResolvesTheOverrideThenXdgThenHome) {
    struct Case {
        std::optional<std::filesystem::path> override;
        std::map<std::string, std::string, std::less<>> environment;
        std::optional<std::filesystem::path> expected;
    };
    // An override wins, is normalised and gets no "twinspot" appended. A relative or empty
    // XDG_DATA_HOME is passed over in favour of HOME. An empty override is an error, not a reason
    // to fall back, even with HOME set.
    const Case cases[] = {
        {"/srv/run/../data", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/a"}}, "/srv/data"},
        {std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/a"}}, "/xdg/twinspot"},
        {std::nullopt, {{"XDG_DATA_HOME", "relative/xdg"}, {"HOME", "/home/a"}}, "/home/a/.local/share/twinspot"},
        {std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/a"}}, "/home/a/.local/share/twinspot"},
        {std::nullopt, {{"HOME", "/home/a"}}, "/home/a/.local/share/twinspot"},
        {std::nullopt, {}, std::nullopt},
        {std::filesystem::path(), {{"HOME", "/home/a"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto environment = [&](std::string_view name) -> std::optional<std::string> {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? std::nullopt : std::optional<std::string>(found->second);
        };
        std::string error;
        const auto folder = DataFolder::Resolve(c.override, environment, error);
        EXPECT_EQ(folder, c.expected) << (c.override ? c.override->string() : "no override");
        // The error is filled exactly when no folder comes back.
        EXPECT_EQ(error.empty(), c.expected.has_value()) << error;
    }
}

TEST(DataFolder, PrepareCreatesTheFolderAndRefusesAFile) {
    test::TempFolder temp;
    std::string error;
    // Neither "a" nor "b" exists yet, so missing parents must be created too.
    const auto folder = DataFolder::Prepare(temp.Path() / "a" / "b", error);
    ASSERT_TRUE(folder) << error;
    EXPECT_TRUE(std::filesystem::is_directory(*folder));

    temp.WriteFile("file", "x");
    EXPECT_FALSE(DataFolder::Prepare(temp.Path() / "file", error));
    EXPECT_NE(error.find("file"), std::string::npos);
}

} // namespace
} // namespace twinspot
