#include "engine/io/AtomicFile.h"

#include <gtest/gtest.h>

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
    const FileResult result = AtomicFile::Write(folder.Path() / "absent" / "save.data", "x");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("absent"), std::string::npos) << result.error;

    EXPECT_EQ(AtomicFile::Read(folder.Path() / "save.data").status, FileContents::Status::Missing);
}

TEST(AtomicFile, MoveAsideKeepsTheBytesUnderTheNewName) {
    test::TempFolder folder;
    folder.WriteFile("save.data", "damaged");
    folder.WriteFile("save.data.corrupt", "older damage");
    ASSERT_TRUE(AtomicFile::MoveAside(folder.Path() / "save.data", ".corrupt"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "save.data"));
    EXPECT_EQ(folder.ReadFile("save.data.corrupt"), "damaged");
}

} // namespace
} // namespace twinspot
