/*
 * Checks a store of typed key-value settings kept in `prefs.json`, mostly by writing with one
 * PlayerPrefs and reading with a second one on the same folder, so that the value must have come
 * from disk. Values change in memory first; `Save` writes at once, while `SaveSoon` hands the
 * changes to a delayed write. Other tests damage the file or make writes fail and check that old
 * data survives, either in place or under a `.corrupt` name, and that the log gives the reason.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <cmath>
#include <limits>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "FailingWrites.h"
#include "TempFolder.h"
#include "core/log/Log.h"

namespace twinspot {
namespace {

// The test framework builds a new fixture object for each test, so every test starts with its own
// folder.
class PlayerPrefsTest : public ::testing::Test {
protected:
    test::TempFolder _folder;
};

// Leaving the block destroys the first store, and the second has nothing but the file to go by.
// The values are the ones a text format easily loses: integer limits, a denormal, non-finite
// floats, quotes and non-ASCII text.
TEST_F(PlayerPrefsTest, ValuesSurviveARestart) {
    {
        PlayerPrefs prefs(_folder.Path());
        prefs.SetInt("localisation", 1);
        prefs.SetInt("min", std::numeric_limits<std::int32_t>::min());
        prefs.SetInt("max", std::numeric_limits<std::int32_t>::max());
        prefs.SetFloat("level_time", 0.1f);
        prefs.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        prefs.SetFloat("-inf", -std::numeric_limits<float>::infinity());
        prefs.SetString("Privacy_consent", R"({"accepted":true})");
        prefs.SetString("user-id", "Юля \"quoted\" | bar");
        prefs.SetString("empty", "");
        prefs.SetInt("deleted", 5);
        prefs.DeleteKey("deleted");
        EXPECT_TRUE(prefs.HasUnsavedChanges());
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.HasUnsavedChanges());
    }
    PlayerPrefs again(_folder.Path());
    EXPECT_EQ(again.GetInt("localisation"), 1);
    EXPECT_EQ(again.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(again.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    // Compared with plain equality on purpose: 0.1f has no exact decimal form, and a tolerance
    // would hide a rounding error in the written text.
    EXPECT_EQ(again.GetFloat("level_time"), 0.1f) << "floats come back bit for bit";
    EXPECT_EQ(again.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // NaN is unequal to itself, so it needs `isnan` instead of an equality check.
    EXPECT_TRUE(std::isnan(again.GetFloat("nan")));
    EXPECT_EQ(again.GetFloat("-inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(again.GetString("Privacy_consent"), R"({"accepted":true})");
    EXPECT_EQ(again.GetString("user-id"), "Юля \"quoted\" | bar");
    EXPECT_TRUE(again.HasKey("empty"));
    // The default must not appear here: a stored empty string counts as a value, unlike an absent
    // key.
    EXPECT_EQ(again.GetString("empty", "default"), "");
    EXPECT_FALSE(again.HasKey("deleted"));
}

TEST_F(PlayerPrefsTest, DefaultsForAbsentKeysAndForAnotherKindOfValue) {
    PlayerPrefs prefs(_folder.Path());
    EXPECT_EQ(prefs.GetInt("push_notifications", 1), 1);
    EXPECT_EQ(prefs.GetInt("absent"), 0);
    EXPECT_EQ(prefs.GetFloat("absent"), 0.0f);
    EXPECT_EQ(prefs.GetString("absent"), "");
    EXPECT_FALSE(prefs.HasKey("absent"));

    prefs.SetFloat("level_time", 2.5f);
    // A key holds one value of one kind. Reading it as another kind does not convert 2.5 to 2 but
    // returns the default, as if the key were absent.
    EXPECT_EQ(prefs.GetInt("level_time", -1), -1);
    EXPECT_EQ(prefs.GetString("level_time", "x"), "x");
    prefs.SetString("level_time", "text now");
    EXPECT_EQ(prefs.GetFloat("level_time", 7.0f), 7.0f) << "a set replaces the kind of the value";
    EXPECT_EQ(prefs.GetString("level_time"), "text now");
}

// The first save matters: without it the file would never have held the keys, and the final checks
// would pass even if the deletion were not written.
TEST_F(PlayerPrefsTest, DeleteAllIsSavedToo) {
    {
        PlayerPrefs prefs(_folder.Path());
        prefs.SetInt("a", 1);
        prefs.SetString("b", "2");
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("a"));
        ASSERT_TRUE(prefs.Save());
    }
    PlayerPrefs again(_folder.Path());
    EXPECT_FALSE(again.HasKey("a"));
    EXPECT_FALSE(again.HasKey("b"));
}

// Destroying a store does not save it. Changes that were neither saved nor handed to `SaveSoon`
// are lost, and no file is created.
TEST_F(PlayerPrefsTest, UnsavedChangesAreNotOnDisk) {
    {
        PlayerPrefs prefs(_folder.Path());
        prefs.SetInt("a", 1);
    }
    EXPECT_FALSE(std::filesystem::exists(_folder.Path() / "prefs.json"));
    EXPECT_FALSE(PlayerPrefs(_folder.Path()).HasKey("a"));
}

// The changes of frames go to the writer thread; those that come while a write waits join it.
TEST_F(PlayerPrefsTest, SaveSoonCoalescesTheChangesIntoOneWriteOffTheCaller) {
    const auto file = _folder.Path() / "prefs.json";
    {
        // A delay no test reaches: nothing is written until the store is told to save now.
        PlayerPrefs prefs(_folder.Path(), std::chrono::hours(1));
        prefs.SaveSoon();
        EXPECT_FALSE(std::filesystem::exists(file)) << "nothing changed, nothing to write";
        for (int frame = 0; frame < 5; ++frame) {
            prefs.SetInt("frame", frame);
            prefs.SaveSoon();
            // False here means only that the change was handed to the pending write; the check
            // after the loop shows that the file does not exist yet.
            EXPECT_FALSE(prefs.HasUnsavedChanges()) << "handed over";
        }
        prefs.SetString("AssetsManager|cached_assets", "Diff_1|Diff_2");
        prefs.SaveSoon();
        EXPECT_FALSE(std::filesystem::exists(file)) << "the caller does not wait for the disk";
        ASSERT_TRUE(prefs.Save()) << "a pause or quit writes what waits, at once";
        EXPECT_TRUE(std::filesystem::exists(file));
        // The five rounds set 0 to 4 under one key, so the single write must contain 4.
        EXPECT_EQ(PlayerPrefs(_folder.Path()).GetInt("frame"), 4) << "the last of the coalesced changes";
        EXPECT_EQ(PlayerPrefs(_folder.Path()).GetString("AssetsManager|cached_assets"), "Diff_1|Diff_2");
    }
    // With the ordinary delay the change reaches the disk by itself, without a save at quit.
    std::filesystem::remove(file);
    PlayerPrefs prefs(_folder.Path(), std::chrono::milliseconds(1));
    prefs.SetInt("localisation", 1);
    prefs.SaveSoon();
    // Each pass opens a new store, so the loop ends only once the value has been read from disk.
    // `Save` is not called, which leaves the background write as the only way out.
    while (PlayerPrefs(_folder.Path()).GetInt("localisation") != 1) {
        std::this_thread::yield();
    }
    EXPECT_FALSE(prefs.HasUnsavedChanges());
}

TEST_F(PlayerPrefsTest, AFailedBackgroundWriteIsWrittenAgainByTheNextSave) {
    // With a delay of an hour the background write cannot start by itself, so the attempt takes
    // place inside `Save`, while writes are made to fail.
    PlayerPrefs prefs(_folder.Path(), std::chrono::hours(1));
    prefs.SetString("long", std::string(64, 'x'));
    {
        test::FailingWrites failing;
        ScopedLogCapture log;
        prefs.SaveSoon();
        EXPECT_FALSE(prefs.Save()) << "the failure is reported";
        EXPECT_TRUE(log.Contains("Save failed"));
    }
    // `SaveSoon` had handed the change over, so the failed write has to mark it as unsaved again.
    // The next `Save` then writes it without another `SetString`.
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(PlayerPrefs(_folder.Path()).GetString("long"), std::string(64, 'x'));
}

TEST_F(PlayerPrefsTest, AFileOverTheLimitIsKeptAsideUnread) {
    _folder.WriteFile("prefs.json", "{}");
    // The file is one byte over the limit. Its unchanged size under the new name shows that it was
    // moved whole, not cut or rewritten.
    std::filesystem::resize_file(_folder.Path() / "prefs.json", PlayerPrefs::MAX_FILE_BYTES + 1);
    ScopedLogCapture log;
    PlayerPrefs prefs(_folder.Path());
    EXPECT_TRUE(log.Contains("more than the 16777216"));
    EXPECT_TRUE(log.Contains("prefs.json.corrupt"));
    EXPECT_FALSE(std::filesystem::exists(_folder.Path() / "prefs.json"));
    EXPECT_EQ(std::filesystem::file_size(_folder.Path() / "prefs.json.corrupt"), PlayerPrefs::MAX_FILE_BYTES + 1);
}

TEST_F(PlayerPrefsTest, CorruptFileIsMovedAsideLoggedAndTheStoreStartsEmpty) {
    // The cases go from broken syntax through a wrong root or section type to values that do not
    // fit their section. 4294967296 is 2^32 and does not fit a 32-bit integer, and 1.5 must not be
    // rounded into one.
    const std::string_view cases[] = {
        "",
        "{\"ints\": {\"a\": 1}",
        "[1, 2, 3]",
        R"({"ints": [1]})",
        R"({"ints": {"a": "one"}})",
        R"({"ints": {"a": 4294967296}})",
        R"({"ints": {"a": 1.5}})",
        R"({"floats": {"a": "fast"}})",
        R"({"strings": {"a": 3}})",
    };
    for (const std::string_view damaged : cases) {
        SCOPED_TRACE(std::string(damaged));
        // Every case needs its own folder, since a second damaged file in the same one would be
        // kept under a numbered name and the checks below expect the plain one.
        test::TempFolder folder;
        folder.WriteFile("prefs.json", damaged);
        ScopedLogCapture log;
        PlayerPrefs prefs(folder.Path());
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_TRUE(log.Contains("[PlayerPrefs] Corrupt")) << "the damage is logged";
        EXPECT_TRUE(log.Contains("prefs.json.corrupt"));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "prefs.json"));
        EXPECT_EQ(folder.ReadFile("prefs.json.corrupt"), damaged) << "nothing is silently lost";

        // After the damage the store must be usable at once, and saving it must leave the kept
        // copy as it was.
        prefs.SetInt("a", 2);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(PlayerPrefs(folder.Path()).GetInt("a"), 2);
        EXPECT_EQ(folder.ReadFile("prefs.json.corrupt"), damaged);
    }
}

TEST_F(PlayerPrefsTest, MissingSectionsAreFineAndNonFiniteFloatsUseTheirTextForm) {
    // Bare `-Infinity` makes the whole document invalid, so the file is treated as corrupt and
    // moved aside. The quoted form below is accepted, and the absent `strings` section is no
    // error.
    _folder.WriteFile("prefs.json", R"({"ints": {"IsVibrationOn": 0}, "floats": {"MinChanceLimit": -Infinity}})");
    ScopedLogCapture log;
    PlayerPrefs prefs(_folder.Path());
    EXPECT_TRUE(log.Contains("Corrupt")) << "-Infinity is not JSON";

    _folder.WriteFile("prefs.json", R"({"ints": {"IsVibrationOn": 0}, "floats": {"MinChanceLimit": "-Infinity"}})");
    PlayerPrefs valid(_folder.Path());
    EXPECT_EQ(valid.GetInt("IsVibrationOn", 1), 0);
    EXPECT_EQ(valid.GetFloat("MinChanceLimit"), -std::numeric_limits<float>::infinity());
}

TEST_F(PlayerPrefsTest, FailedWriteKeepsTheOldFileAndTheValuesInMemory) {
    {
        PlayerPrefs prefs(_folder.Path());
        prefs.SetInt("level_count", 3);
        ASSERT_TRUE(prefs.Save());
    }
    // The exact bytes are kept for comparison, so that even a partial rewrite of the old file
    // would be noticed.
    const std::string saved = _folder.ReadFile("prefs.json");

    PlayerPrefs prefs(_folder.Path());
    prefs.SetInt("level_count", 4);
    ScopedLogCapture log;
    {
        test::FailingWrites failing;
        EXPECT_FALSE(prefs.Save());
    }
    EXPECT_TRUE(log.Contains("[PlayerPrefs] Save failed"));
    EXPECT_TRUE(log.Contains("File too large")) << "the reason is logged";
    EXPECT_EQ(_folder.ReadFile("prefs.json"), saved);
    // The single entry is `prefs.json` itself, so the failed save left no temporary file behind.
    EXPECT_EQ(_folder.EntryCount(), 1u);
    EXPECT_EQ(prefs.GetInt("level_count"), 4);
    EXPECT_TRUE(prefs.HasUnsavedChanges());

    ASSERT_TRUE(prefs.Save()) << "the next save tries again";
    EXPECT_EQ(PlayerPrefs(_folder.Path()).GetInt("level_count"), 4);
}

TEST_F(PlayerPrefsTest, ReadOnlyFolderKeepsTheOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders; the failing-write case covers this";
    }
    {
        PlayerPrefs prefs(_folder.Path());
        prefs.SetInt("level_count", 3);
        ASSERT_TRUE(prefs.Save());
    }
    PlayerPrefs prefs(_folder.Path());
    prefs.SetInt("level_count", 4);
    // Read and execute still allow the folder to be listed and its files opened, but creating or
    // renaming an entry needs the write permission taken away here.
    std::filesystem::permissions(_folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    ScopedLogCapture log;
    // A non-fatal check is needed here: a fatal one would return from the test before the
    // permissions are restored below.
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains("Permission denied"));
    std::filesystem::permissions(_folder.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(PlayerPrefs(_folder.Path()).GetInt("level_count"), 3);
}

} // namespace
} // namespace twinspot
