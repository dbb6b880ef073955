/*
 * Checks whole-file replacement and the housekeeping around it, each test in its own temporary
 * folder. The pattern is to set up files, make one call, then inspect both the returned status and
 * what the folder holds, because a leftover temporary or a lost old file would not show in the
 * result alone. Entry counts catch the leftovers, and error texts are searched for the part that
 * identifies the cause.
 */
#include "engine/io/AtomicFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FailingWrites.h"
#include "TempFolder.h"

namespace twinspot {
namespace {

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    test::TempFolder folder;
    folder.WriteFile("save.data", "old");
    ASSERT_TRUE(AtomicFile::Write(folder.Path() / "save.data", "new contents"));
    EXPECT_EQ(folder.ReadFile("save.data"), "new contents");
    EXPECT_EQ(folder.EntryCount(), 1u);

    const FileContents read = AtomicFile::Read(folder.Path() / "save.data");
    EXPECT_EQ(read.status, FileContents::Status::Read);
    EXPECT_EQ(read.bytes, "new contents");
}

TEST(AtomicFile, FailedWriteKeepsTheOldFileAndNamesTheCause) {
    test::TempFolder folder;
    folder.WriteFile("save.data", "old");
    // Declared outside the block so that the result can be checked after `failing` is gone and
    // ordinary writes work again.
    FileResult result;
    {
        test::FailingWrites failing;
        result = AtomicFile::Write(folder.Path() / "save.data", "a record longer than the limit");
    }
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("File too large"), std::string::npos) << result.error;
    EXPECT_EQ(folder.ReadFile("save.data"), "old");
    EXPECT_EQ(folder.EntryCount(), 1u) << "the temporary file is removed";
}

TEST(AtomicFile, MissingFolderAndMissingFileAreReported) {
    test::TempFolder folder;
    // The folder `absent` does not exist. The write must report that, with the path in the
    // message, rather than create the folder.
    const FileResult result = AtomicFile::Write(folder.Path() / "absent" / "save.data", "x");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("absent"), std::string::npos) << result.error;

    EXPECT_EQ(AtomicFile::Read(folder.Path() / "save.data").status, FileContents::Status::Missing);
}

// Each round writes a new file under the same name and moves it away. The first kept file takes
// the bare suffix and later ones count from 2, so no earlier damage is overwritten.
TEST(AtomicFile, KeepAsideNeverReplacesAnEarlierKeptFile) {
    test::TempFolder folder;
    const auto file = folder.Path() / "save.data";
    std::vector<std::string> names;
    for (const char* damage : {"first damage", "second damage", "third damage"}) {
        folder.WriteFile("save.data", damage);
        std::filesystem::path keptAs;
        ASSERT_TRUE(AtomicFile::KeepAside(file, ".corrupt", &keptAs));
        EXPECT_FALSE(std::filesystem::exists(file));
        names.push_back(keptAs.filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"save.data.corrupt", "save.data.corrupt.2", "save.data.corrupt.3"}));
    EXPECT_EQ(folder.ReadFile("save.data.corrupt"), "first damage");
    EXPECT_EQ(folder.ReadFile("save.data.corrupt.2"), "second damage");
    EXPECT_EQ(folder.ReadFile("save.data.corrupt.3"), "third damage");

    // A copy leaves the file in place and takes the next free name.
    folder.WriteFile("save.data", "partly damaged");
    std::filesystem::path copy;
    // The contents are passed in by the caller. The number goes on from the files moved aside
    // above, so both operations share one sequence of names.
    ASSERT_TRUE(AtomicFile::KeepCopy(file, "partly damaged", ".corrupt", &copy));
    EXPECT_EQ(copy.filename(), "save.data.corrupt.4");
    EXPECT_EQ(folder.ReadFile("save.data.corrupt.4"), "partly damaged");
    EXPECT_EQ(folder.ReadFile("save.data"), "partly damaged");
    EXPECT_FALSE(AtomicFile::KeepAside(folder.Path() / "absent", ".corrupt")) << "nothing to keep";
}

TEST(AtomicFile, StaleTemporariesGoAndEverythingElseStays) {
    test::TempFolder folder;
    // Only the first two names fit the whole pattern: a leading dot, a name, `.tmp.` and six
    // characters. `short` has five, and `save.data.tmp.Ab12Cd` lacks the dot.
    for (const char* name : {".save.data.tmp.Ab12Cd", ".prefs.json.tmp.000000", "save.data", "prefs.json",
                             ".save.data.tmp.short", "save.data.tmp.Ab12Cd", ".twinspot.lock", "backend.db-wal"}) {
        folder.WriteFile(name, "x");
    }
    // A directory with a matching name must stay, since only files are to be removed.
    std::filesystem::create_directory(folder.Path() / ".dir.tmp.Ab12Cd");
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder.Path()), 2u);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / ".save.data.tmp.Ab12Cd"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / ".prefs.json.tmp.000000"));
    // Eight files and one directory make nine entries; two were removed, which leaves seven.
    EXPECT_EQ(folder.EntryCount(), 7u);
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder.Path() / "absent"), 0u);
}

TEST(AtomicFile, AFileOverTheLimitIsNotRead) {
    test::TempFolder folder;
    const auto file = folder.Path() / "save.data";
    folder.WriteFile("save.data", "");
    // A sparse file: the size without the disk space.
    std::filesystem::resize_file(file, 16u * 1024u * 1024u + 1u);
    const FileContents big = AtomicFile::Read(file, 16u * 1024u * 1024u);
    EXPECT_EQ(big.status, FileContents::Status::TooLarge);
    EXPECT_TRUE(big.bytes.empty());
    EXPECT_NE(big.error.find("16777217 bytes"), std::string::npos) << big.error;
    std::filesystem::resize_file(file, 16u * 1024u * 1024u);
    EXPECT_EQ(AtomicFile::Read(file, 16u * 1024u * 1024u).status, FileContents::Status::Read) << "the limit itself is fine";
}

} // namespace
} // namespace twinspot
