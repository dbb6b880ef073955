// Schema migration at start: an older database is brought to the current version with its data kept; a newer one
// is refused.
#include "service/DisplayNames.h"
#include "service/Service.h"
#include "storage/ConnectionPool.h"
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

// A database from before login ids were hashed and display names keyed by their skeleton: the service rewrites both
// at start, and the old player still signs in with the old id.
TEST(Schema, StoredKeysOfOlderRulesAreRewrittenAtStart) {
    const auto folder = std::filesystem::temp_directory_path() / ("twinspot-rekey-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto path = (folder / "backend.db").string();
    {
        SqliteConnection db(path);
        Schema::Migrate(db, 5);
        db.Execute("INSERT INTO players (id, created, display_name, display_name_key) VALUES (77, 0, 'Winner', 'winner')", {});
        db.Execute("INSERT INTO players (id, created, display_name, display_name_key) VALUES (78, 0, 'W\u0456nner', "
                   "'w\u0456nner')",
                   {});
        db.Execute("INSERT INTO logins (platform, platform_user_id, player_id) VALUES ('Custom', 'clear-id-77', 77)", {});
    }
    ManualServerClock clock(1767571200000);
    ServiceSettings settings;
    settings.RivalCount = 0;
    auto pool = ConnectionPool::Open({false, path}, 2);
    {
        Service service(*pool, clock, settings);
        Request login;
        login.Operation = "LoginWithCustomID";
        login.Body = R"({"TitleId":"TWINSPOT","CustomId":"clear-id-77"})";
        login.ClientAddress = "test";
        const auto answer = nlohmann::json::parse(service.Handle(login).Body);
        EXPECT_EQ(answer["data"]["PlayFabId"], Service::PlayFabIdOf(77)) << answer.dump();
    }
    {
        auto db = pool->Acquire();
        std::vector<std::string> stored;
        db->Query("SELECT platform_user_id FROM logins", {}, [&stored](const SqlRow& row) { stored.push_back(row.Text(0)); });
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].find("clear-id"), std::string::npos) << "the id is kept in clear: " << stored[0];
        EXPECT_EQ(stored[0].size(), 64u);
        // The two look-alike names: the one named first keeps the new key, the other keeps its name without one.
        EXPECT_EQ(Storage::FindPlayerByNameKey(*db, DisplayNameKey("WINNER")), 77);
        std::optional<std::string> otherKey = "unread";
        db->Query("SELECT display_name_key FROM players WHERE id = 78", {},
                  [&otherKey](const SqlRow& row) { otherKey = row.OptionalText(0); });
        EXPECT_FALSE(otherKey.has_value());
    }
    pool.reset();
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace twinspot::server::test
