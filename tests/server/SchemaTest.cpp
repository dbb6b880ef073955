// Schema migration at start: an older database is brought to the current version with its data kept; a newer one
// is refused.
#include "storage/Schema.h"
#include "storage/SqliteConnection.h"
#include "storage/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace twinspot::server::test {
namespace {

bool HasIndex(ISqlConnection& db, const std::string& name) {
    bool found = false;
    db.Query("SELECT name FROM sqlite_master WHERE type = 'index' AND name = ?", {name},
             [&found](const SqlRow&) { found = true; });
    return found;
}

TEST(Schema, AnOlderDatabaseIsMigratedWithItsPlayersAndANewerOneRefused) {
    const auto folder = std::filesystem::temp_directory_path() / ("twinspot-schema-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto path = (folder / "backend.db").string();
    {
        SqliteConnection db(path);
        // A database as the first schema version left it, with a named player.
        Schema::Migrate(db, 1);
        ASSERT_EQ(Schema::CurrentVersion(db), 1);
        EXPECT_FALSE(HasIndex(db, "players_display_names"));
        db.Execute("INSERT INTO players (id, created, display_name, display_name_key) VALUES (77, 0, 'Old Timer', "
                   "'old timer')",
                   {});
        Schema::Migrate(db);
        EXPECT_EQ(Schema::CurrentVersion(db), Schema::SCHEMA_VERSION);
        EXPECT_TRUE(HasIndex(db, "players_display_names"));
        Schema::Migrate(db);
        EXPECT_EQ(Schema::CurrentVersion(db), Schema::SCHEMA_VERSION) << "migrating again changes nothing";
        const auto names = Storage::DisplayNamesByIds(db, {77, 78});
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].DisplayName, "Old Timer");
        EXPECT_EQ(names[0].Seq, 0) << "named before renames were numbered";
        ASSERT_TRUE(Storage::SetDisplayName(db, 77, "New Timer", "new timer"));
        EXPECT_EQ(Storage::LastRenameSeq(db), 1);
        EXPECT_EQ(Storage::DisplayNamesByIds(db, {77})[0].Seq, 1);

        db.Execute("UPDATE schema_version SET version = ?", {std::int64_t{Schema::SCHEMA_VERSION + 1}});
        EXPECT_THROW(Schema::Migrate(db), SqlError);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace twinspot::server::test
