/*
 * Checks what the content writers produce. Configuration records are parsed straight from memory,
 * localisation tables and sprites are written to a temporary folder and read back, and sounds are
 * judged by their rendered samples. Most checks are relations that must survive retuning, such as
 * levels asking for no more pictures than the catalogue has, rather than exact values. The tests
 * share no state, since Records() builds and parses the configuration afresh on each call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "CataloguePlan.h"
#include "ConfigWriter.h"
#include "ContentFixture.h"
#include "LocalisationWriter.h"
#include "SoundWriter.h"
#include "SpriteWriter.h"
#include "Theme.h"

namespace twinspot::content {
namespace {

using nlohmann::json;
using testing::ReadFile;
using testing::TempFolder;

// Takes the texts straight from the writer and parses each under its key. Malformed JSON makes
// json::parse throw, which fails the calling test.
std::map<std::string, json> Records() {
    std::map<std::string, json> records;
    for (const auto& [key, text] : ConfigWriter("unused", PlanCatalogue(MIN_CATALOGUE, AllThemes().size())).Records()) {
        records[key] = json::parse(text);
    }
    return records;
}

TEST(Config, HoldsTheElevenKeys) {
    const auto records = Records();
    for (const char* key : {"Pictures", "Levels", "BoostOffers", "SimpleBankOffers", "ComplexBankOffers",
                            "BackgroundLoadingConfig", "TournamentRewards", "DailyRewards", "StartProfile",
                            "CommonConfig", "BotConfigProduction"}) {
        EXPECT_EQ(records.count(key), 1U) << key;
    }
    // Together with the loop this makes the list exact: a new record fails here until its key is
    // added above.
    EXPECT_EQ(records.size(), 11U);
    EXPECT_EQ(records.at("Pictures")["pictures"], json({1, 2, 3, 4, 5, 6, 7, 8}));
}

// The level balance is what the pictures database fills levels from: it must fit the catalogue.
TEST(Config, LevelBalanceFitsTheSmallestCatalogue) {
    // Copied rather than bound by reference, because the map returned by Records() is gone at the
    // end of this statement.
    const json levels = Records().at("Levels");
    ASSERT_GE(levels["levels"].size(), 40U);
    // Has to be a valid index into the levels: with 40 levels, at most 39.
    EXPECT_LT(levels["repeatAfter"].get<std::size_t>(), levels["levels"].size());
    // Counts the catalogue's pictures by number of differences and easy flag, the two properties a
    // round's demand is matched on below.
    std::map<std::pair<int, bool>, int> catalogue;
    for (const auto& plan : PlanCatalogue(MIN_CATALOGUE, AllThemes().size())) {
        ++catalogue[{plan.differences, plan.easy}];
    }
    int hard = 0;
    for (std::size_t i = 0; i < levels["levels"].size(); ++i) {
        const auto& level = levels["levels"][i];
        const bool easy = level["easyMode"].get<bool>();
        // Exactly the first three levels are easy, so only these draw on the easy pictures.
        EXPECT_EQ(easy, i < 3) << "level " << i;
        EXPECT_LE(level["minDifficulty"].get<int>(), level["maxDifficulty"].get<int>());
        EXPECT_LE(level["maxDifficulty"].get<int>(), 4);
        EXPECT_GE(level["rounds"].size(), 1U);
        EXPECT_LE(level["rounds"].size(), 3U);
        // Adds up the demand of all rounds of one level. Two rounds that each want one picture
        // with 5 differences need two such pictures, though each round alone would be content with
        // one.
        std::map<int, int> needed;
        for (const auto& round : level["rounds"]) {
            needed[round["differenceCount"].get<int>()] += round["pictureCount"].get<int>();
            EXPECT_GT(round["time"].get<int>(), 0);
        }
        for (const auto& [count, pictures] : needed) {
            // A kind the catalogue lacks is looked up as 0, so a level asking for it fails. The
            // extra parentheses keep the macro from splitting its arguments at the comma inside
            // the braces.
            EXPECT_LE(pictures, (catalogue[{count, easy}])) << "level " << i << " needs " << pictures << " of " << count;
        }
        hard += level["hardMode"].get<bool>() ? 1 : 0;
    }
    EXPECT_GT(hard, 0);
}

TEST(Config, EveryBoosterHasOneInGameOffer) {
    const json offers = Records().at("BoostOffers");
    for (const char* booster : {"zoom", "aim", "compass"}) {
        int inGame = 0;
        for (const auto& offer : offers[booster]) {
            EXPECT_EQ(offer["type"], booster);
            EXPECT_GT(offer["price"].get<double>(), 0.0);
            // Counted over the whole list, so that a second in-game offer fails just as a lacking
            // one does.
            inGame += offer["inGame"].get<bool>() ? 1 : 0;
        }
        EXPECT_EQ(inGame, 1) << booster;
    }
    EXPECT_TRUE(offers.contains("energy"));
}

TEST(Config, RewardsNameOnlyKnownCurrenciesAndTheCalendarHas28Days) {
    const auto records = Records();
    const std::set<std::string> currencies = {"Soft", "Energy", "Aim", "Compass", "Zoom", "Rating"};
    // A reference into records, which must therefore stay a named variable for as long as days is
    // used.
    const json& days = records.at("DailyRewards")["items"];
    ASSERT_EQ(days.size(), 28U);
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Days are numbered from 1 in order and without gaps: index 0 is day 1 and index 27 is day
        // 28.
        EXPECT_EQ(days[i]["day"].get<std::size_t>(), i + 1);
        for (const auto& reward : days[i]["items"]) {
            EXPECT_EQ(currencies.count(reward["type"].get<std::string>()), 1U);
            EXPECT_GT(reward["amount"].get<int>(), 0);
        }
    }
    const json& tournament = records.at("TournamentRewards");
    // With five ranks the value must be 4 or more, so that as an index from 0 it reaches at least
    // the last rank. Adding 1 on the left avoids subtracting from an unsigned size, which would
    // wrap for an empty list.
    EXPECT_GE(tournament["lastRewardForNextPlaces"].get<std::size_t>() + 1, tournament["ranks"].size());
    for (const auto& rank : tournament["ranks"]) {
        for (const auto& reward : rank["items"]) {
            EXPECT_EQ(currencies.count(reward["type"].get<std::string>()), 1U);
        }
    }
    for (const auto& resource : records.at("StartProfile")["Resources"]) {
        EXPECT_EQ(currencies.count(resource["Type"].get<std::string>()), 1U);
    }
    EXPECT_TRUE(records.at("SimpleBankOffers").contains("simple"));
    std::set<int> packs;
    for (const auto& offer : records.at("ComplexBankOffers")["complex"]) {
        packs.insert(offer["type"].get<int>());
    }
    // The set drops repeats, so several offers may share a type, but each type from 1 to 6 must
    // occur and no other may.
    EXPECT_EQ(packs, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(records.at("BotConfigProduction").size(), 15U);
}

TEST(Localisation, BothTablesHoldTheSameKeysWithRealTexts) {
    TempFolder folder;
    std::ostringstream err;
    ASSERT_TRUE(LocalisationWriter(folder.Path()).Write(err)) << err.str();
    const json english = json::parse(ReadFile(folder.Path() / "Localisation/English.json"));
    const json russian = json::parse(ReadFile(folder.Path() / "Localisation/Russian.json"));
    // Equal sizes, and every English key found in the Russian table by the loop below, together
    // prove that the key sets are the same. Either check alone would let an extra key through.
    ASSERT_EQ(english.size(), russian.size());
    for (const char* key : {"exit.header", "tutorial.step01", "tutorial.step09", "round_info.round", "pictures.pictures",
                            "settings_menu_language.english", "settings_menu_language.russian",
                            "start_window.play.button", "push_notification.return_7_days.text",
                            "energy_shop_main.energy.unlimited.decription", "coin_shop.champion.pack"}) {
        EXPECT_TRUE(english.contains(key)) << key;
    }
    for (const auto& [key, text] : english.items()) {
        // Must stop the test here, since the [] lookup below on a const json object requires the
        // key to exist.
        ASSERT_TRUE(russian.contains(key)) << key;
        const std::string en = text.get<std::string>();
        const std::string ru = russian[key].get<std::string>();
        EXPECT_FALSE(en.empty()) << key;
        // Both languages take the {0} argument or neither does. Otherwise one language would drop
        // the value or the other would show a text without it.
        EXPECT_EQ(en.find("{0}") != std::string::npos, ru.find("{0}") != std::string::npos) << key;
        // Cyrillic letters are two bytes in UTF-8 starting with 0xD0 or 0xD1; brand names stay Latin.
        const bool cyrillic = ru.find('\xD0') != std::string::npos || ru.find('\xD1') != std::string::npos;
        const bool brand = key == "settings_menu_language.english";
        EXPECT_TRUE(cyrillic || brand) << key << ": " << ru;
    }
}

TEST(Sounds, EffectsAreShortAndThemesLoopSeamlessly) {
    const SoundWriter writer("unused", 1);
    for (const auto& name : SoundWriter::Names()) {
        const auto samples = writer.Render(name);
        ASSERT_FALSE(samples.empty()) << name;
        float peak = 0.0F;
        for (float s : samples) {
            ASSERT_TRUE(std::isfinite(s)) << name;
            peak = std::max(peak, std::abs(s));
        }
        // The lower bound catches a sound that is almost silent, the upper one keeps headroom
        // below the full scale of 1.0.
        EXPECT_GT(peak, 0.3F) << name;
        EXPECT_LE(peak, 0.9F) << name;
        // At 44100 samples a second, the 30 seconds asked of a theme are 1,323,000 samples and the
        // 3 seconds allowed to an effect are 132,300.
        const double seconds = static_cast<double>(samples.size()) / 44100.0;
        if (name.find("theme") != std::string::npos) {
            EXPECT_GT(seconds, 30.0) << name;
            // The last sample leads into the first without a click.
            EXPECT_LT(std::abs(samples.back() - samples.front()), 0.05F) << name;
        } else {
            EXPECT_LT(seconds, 3.0) << name;
        }
    }
    // An unknown name yields no samples rather than an exception, which is also why the loop above
    // first rules out empty results for the real names.
    EXPECT_TRUE(writer.Render("no-such-sound").empty());
}

TEST(Sprites, ManifestListsExistingFilesAndAvatarsDiffer) {
    TempFolder folder;
    std::ostringstream err;
    ASSERT_TRUE(SpriteWriter(folder.Path(), 1).Write(err)) << err.str();
    const json manifest = json::parse(ReadFile(folder.Path() / "Sprites/sprites.json"));
    EXPECT_GE(manifest.size(), 40U);
    for (const auto& [name, sprite] : manifest.items()) {
        // File names in the manifest are relative to the Sprites folder, not to the content root.
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / "Sprites" / sprite["file"].get<std::string>())) << name;
    }
    // The art the screens name: panels and buttons with nine-slice borders, icons, tournament badges and
    // reward boxes per rank, map art, curtains, the completion overlay, the miss indicator, the sparkle.
    for (const char* name : {"panel", "panel_blue", "button_blue", "button_green", "button_grey", "button_orange",
                             "button_red"}) {
        ASSERT_TRUE(manifest.contains(name)) << name;
        const auto& border = manifest[name]["border"];
        ASSERT_EQ(border.size(), 4U) << name;
        for (const auto& side : border) {
            // A side of 0 would leave no fixed strip there, so the corners would stretch along
            // with the sprite.
            EXPECT_GT(side.get<int>(), 0) << name;
        }
    }
    for (const char* name :
         {"icon_coin", "icon_energy", "icon_energy_unlimited", "icon_aim", "icon_compass", "icon_zoom", "icon_rating",
          "icon_clock", "icon_star", "icon_star_empty", "icon_check", "icon_lock", "icon_settings", "icon_plus",
          "icon_video", "tournament_badge_1",
          "tournament_badge_5", "reward_box_1", "reward_box_5", "map_episode_1", "map_episode_4", "map_cloud",
          "map_path_dot", "map_level", "map_level_hard", "map_level_completed", "map_level_locked",
          "map_avatar_marker", "curtain_left", "curtain_right", "complete_circle", "complete_like", "miss_indicator",
          "trail_sparkle"}) {
        EXPECT_TRUE(manifest.contains(name)) << name;
    }
    // Holds whole file contents. Equal avatars collapse into one entry, so the count below is
    // reached only if no two files have the same bytes.
    std::set<std::string> avatars;
    for (int i = 0; i < SpriteWriter::AVATAR_COUNT; ++i) {
        char name[32];
        // Numbers are padded to two digits and start at 00. The longest two-digit name takes 22
        // bytes with its terminator, well within the buffer.
        std::snprintf(name, sizeof name, "Avatars/avatar_%02d.png", i);
        avatars.insert(ReadFile(folder.Path() / name));
    }
    EXPECT_EQ(avatars.size(), static_cast<std::size_t>(SpriteWriter::AVATAR_COUNT));
    EXPECT_GE(SpriteWriter::AVATAR_COUNT, 16);
}

} // namespace
} // namespace twinspot::content
