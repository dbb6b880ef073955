// The settings in the assembled game: the match's music button and the settings window of the map mute
// their mixer channels for good, and the language window turns every text on the map and in a match
// Russian at once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "DumpReader.h"
#include "MatchRun.h"

namespace twinspot {
namespace {

// Into the first level, once its picture takes taps, then its settings panel opened.
const std::string OPEN_MATCH_PANEL = std::string(START_LEVEL) + "tapdiff 0\n"
                                                                "click SettingsButton\n"
                                                                "frames 30\n";

nlohmann::json Prefs(const std::filesystem::path& data) {
    return nlohmann::json::parse(test::ReadText(data / "prefs.json"));
}

bool Has(const std::string& output, const std::string& text) { return output.find(text) != std::string::npos; }

// The texts of a dump with a Latin letter in them, other than the allowed ones (the player's own name).
// The loading screen, left under the map once play is pressed, localises itself when it starts and is
// not looked at here.
std::vector<std::string> LatinTexts(const std::map<std::string, nlohmann::json>& dump,
                                    const std::vector<std::string>& allowed) {
    std::vector<std::string> found;
    for (const auto& [path, node] : dump) {
        if (!node["text"].is_string() || path.starts_with("LoadingCanvas/")) {
            continue;
        }
        const std::string text = node["text"];
        const bool latin = std::any_of(text.begin(), text.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        });
        if (latin && std::find(allowed.begin(), allowed.end(), text) == allowed.end()) {
            found.push_back(path + ": " + text);
        }
    }
    return found;
}

TEST_F(MatchRun, TheMatchMusicButtonSilencesTheMusicForGood) {
    const auto muted = Play(OPEN_MATCH_PANEL + "click MusicButton\n"
                                               "frames 5\n"
                                               "dump muted.jsonl\n"
                                               "screenshot match_music_off.png\n"
                                               "quit\n");
    ASSERT_EQ(muted.exitCode, 0) << muted.output;
    EXPECT_TRUE(Has(muted.output, "[ExposedAudioParams] Music at 0 dB")) << "the start: " << muted.output;
    EXPECT_TRUE(Has(muted.output, "[ExposedAudioParams] Music at -80 dB (silent)")) << muted.output;
    EXPECT_FALSE(Has(muted.output, "Sfx at -80 dB")) << "the effects keep playing";
    EXPECT_EQ(Prefs(Data())["floats"]["vol_Music"], -80.0);
    const auto dump = test::ReadDump(Shots() / "muted.jsonl");
    const auto shows = [&](const char* look) {
        return std::any_of(dump.begin(), dump.end(), [&](const auto& node) { return node.first.ends_with(look); });
    };
    EXPECT_TRUE(shows("MusicButton/MusicOff"));
    EXPECT_FALSE(shows("MusicButton/MusicOn"));

    // The next run starts silent and shows it; a press brings the music back.
    const auto again = Play(RETURN_TO_MAP + "click HudPlayButton\ntapdiff 0\nclick SettingsButton\nframes 30\n"
                                            "dump restarted.jsonl\n"
                                            "click MusicButton\n"
                                            "frames 5\n"
                                            "quit\n");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const std::size_t start = again.output.find("[ExposedAudioParams] Music at -80 dB (silent)");
    EXPECT_NE(start, std::string::npos) << "read back at start: " << again.output;
    EXPECT_NE(again.output.find("[ExposedAudioParams] Music at 0 dB", start), std::string::npos) << again.output;
    const auto restarted = test::ReadDump(Shots() / "restarted.jsonl");
    EXPECT_TRUE(std::any_of(restarted.begin(), restarted.end(),
                            [](const auto& node) { return node.first.ends_with("MusicButton/MusicOff"); }));
    EXPECT_EQ(Prefs(Data())["floats"]["vol_Music"], 0.0);
}

// The first level won and the player back on the map.
const std::string WIN_FIRST_LEVEL = std::string(START_LEVEL) +
                                    "tapdiff 0\ntapdiff 1\ntapdiff 2\ntapdiff 3\ntapdiff 4\n"
                                    "wait 12\nclick WinTapArea\nwait 8\n";

// Through the map's settings button: both channels muted and kept; Russian chosen in the language window
// leaves no English on the map or in a match; English chosen again brings it back.
TEST_F(MatchRun, TheSettingsWindowMutesTheSoundAndSwitchesTheLanguage) {
    const auto settings = Play(WIN_FIRST_LEVEL + "dump map_en.jsonl\n"
                                                 "click HudSettingsButton\nwait 0.5\nscreenshot settings_en.png\n"
                                                 "click SettingsSoundSwitch\nclick SettingsMusicSwitch\nframes 5\n"
                                                 "click SettingsLanguageButton\nwait 0.5\n"
                                                 "click LanguageRussianButton\nwait 0.5\nscreenshot language_ru.png\n"
                                                 "click LanguageClose\nwait 0.5\nscreenshot settings_ru.png\n"
                                                 "click SettingsClose\nwait 0.5\n"
                                                 "dump map_ru.jsonl\nscreenshot map_ru.png\n"
                                                 "click HudPlayButton\ntapdiff 0\n"
                                                 "dump match_ru.jsonl\nscreenshot match_ru.png\nquit\n");
    ASSERT_EQ(settings.exitCode, 0) << settings.output;
    EXPECT_TRUE(Has(settings.output, "[ExposedAudioParams] Sfx at -80 dB (silent)")) << settings.output;
    EXPECT_TRUE(Has(settings.output, "[ExposedAudioParams] Music at -80 dB (silent)")) << settings.output;
    const auto prefs = Prefs(Data());
    EXPECT_EQ(prefs["floats"]["vol_Sfx"], -80.0);
    EXPECT_EQ(prefs["floats"]["vol_Music"], -80.0);
    EXPECT_EQ(prefs["ints"]["localisation"], 1);

    const std::string name = SaveData()["PlayerInfo"]["CurrentName"].get<std::string>();
    const auto mapEn = test::ReadDump(Shots() / "map_en.jsonl");
    const auto mapRu = test::ReadDump(Shots() / "map_ru.jsonl");
    const auto matchRu = test::ReadDump(Shots() / "match_ru.jsonl");
    ASSERT_FALSE(LatinTexts(mapEn, {name}).empty()) << "the check sees the English of the map";
    EXPECT_EQ(LatinTexts(mapRu, {name}), std::vector<std::string>{}) << "English left on the map";
    EXPECT_EQ(LatinTexts(matchRu, {name}), std::vector<std::string>{}) << "English left in the match";
    EXPECT_EQ(matchRu.count("GameplayCanvas/GameplayScreen"), 1u) << "the second dump is of a match";

    // The next run starts silent and in Russian; English chosen again shows on the map at once.
    const auto back = Play(RETURN_TO_MAP +
                           "click HudSettingsButton\nwait 0.5\n"
                           "click SettingsLanguageButton\nwait 0.5\nclick LanguageEnglishButton\n"
                           "click LanguageClose\nwait 0.5\nclick SettingsClose\nwait 0.5\ndump map_back.jsonl\nquit\n");
    ASSERT_EQ(back.exitCode, 0) << back.output;
    EXPECT_TRUE(Has(back.output, "[ExposedAudioParams] Sfx at -80 dB (silent)")) << back.output;
    EXPECT_TRUE(Has(back.output, "[ExposedAudioParams] Music at -80 dB (silent)")) << back.output;
    const auto mapBack = test::ReadDump(Shots() / "map_back.jsonl");
    ASSERT_EQ(mapBack.count("MapCanvas/Hud/HudPlayButton"), 1u);
    EXPECT_EQ(mapBack.at("MapCanvas/Hud/HudPlayButton")["text"], "Play");
    EXPECT_EQ(Prefs(Data())["ints"]["localisation"], 0);
}

} // namespace
} // namespace twinspot
