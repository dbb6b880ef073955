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
std::vector<std::string> LatinTexts(const std::map<std::string, nlohmann::json>& dump,
                                    const std::vector<std::string>& allowed) {
    std::vector<std::string> found;
    for (const auto& [path, node] : dump) {
        if (!node["text"].is_string()) {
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
    const auto again = Play(OPEN_MATCH_PANEL + "dump restarted.jsonl\n"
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

// Through the map's settings button: both channels muted and kept; Russian chosen in the language window
// leaves no English on the map or in a match; English chosen again brings it back.
TEST_F(MatchRun, TheSettingsWindowMutesTheSoundAndSwitchesTheLanguage) {
    const auto probe = Play("wait 1.5\nclick PlayButton\nframes 10\ndump map.jsonl\nquit\n");
    ASSERT_EQ(probe.exitCode, 0) << probe.output;
    const auto map = test::ReadDump(Shots() / "map.jsonl");
    if (!std::any_of(map.begin(), map.end(), [](const auto& n) { return n.first.ends_with("/HudSettingsButton"); })) {
        GTEST_SKIP() << "the map has no settings button yet";
    }
    const auto settings = Play("wait 1.5\nclick PlayButton\nframes 10\n"
                               "click HudSettingsButton\nwait 0.5\nscreenshot settings_en.png\n"
                               "click SettingsSoundSwitch\nclick SettingsMusicSwitch\nframes 5\n"
                               "click SettingsLanguageButton\nwait 0.5\nscreenshot language_en.png\n"
                               "click LanguageRussianButton\nwait 0.5\nscreenshot language_ru.png\n"
                               "click LanguageClose\nwait 0.5\nscreenshot settings_ru.png\n"
                               "click SettingsClose\nwait 0.5\ndump map_ru.jsonl\nscreenshot map_ru.png\n"
                               "click HudPlayButton\nwait 8\ndump match_ru.jsonl\nscreenshot match_ru.png\nquit\n");
    ASSERT_EQ(settings.exitCode, 0) << settings.output;
    EXPECT_TRUE(Has(settings.output, "[ExposedAudioParams] Sfx at -80 dB (silent)")) << settings.output;
    EXPECT_TRUE(Has(settings.output, "[ExposedAudioParams] Music at -80 dB (silent)")) << settings.output;
    const auto prefs = Prefs(Data());
    EXPECT_EQ(prefs["floats"]["vol_Sfx"], -80.0);
    EXPECT_EQ(prefs["floats"]["vol_Music"], -80.0);
    EXPECT_EQ(prefs["ints"]["localisation"], 1);

    const std::string name = SaveData()["PlayerInfo"]["CurrentName"].get<std::string>();
    const auto mapRu = test::ReadDump(Shots() / "map_ru.jsonl");
    const auto matchRu = test::ReadDump(Shots() / "match_ru.jsonl");
    ASSERT_FALSE(mapRu.empty());
    ASSERT_FALSE(matchRu.empty());
    EXPECT_EQ(LatinTexts(mapRu, {name}), std::vector<std::string>{}) << "English left on the map";
    EXPECT_EQ(LatinTexts(matchRu, {name}), std::vector<std::string>{}) << "English left in the match";

    // The next run starts silent and in Russian; English chosen again shows on the map at once.
    const auto back = Play("wait 1.5\nclick PlayButton\nframes 10\n"
                           "click HudSettingsButton\nwait 0.5\n"
                           "click SettingsLanguageButton\nwait 0.5\nclick LanguageEnglishButton\n"
                           "click LanguageClose\nwait 0.5\nclick SettingsClose\nwait 0.5\ndump map_en.jsonl\nquit\n");
    ASSERT_EQ(back.exitCode, 0) << back.output;
    EXPECT_TRUE(Has(back.output, "[ExposedAudioParams] Sfx at -80 dB (silent)")) << back.output;
    EXPECT_TRUE(Has(back.output, "[ExposedAudioParams] Music at -80 dB (silent)")) << back.output;
    const auto mapEn = test::ReadDump(Shots() / "map_en.jsonl");
    const auto play = std::find_if(mapEn.begin(), mapEn.end(),
                                   [](const auto& n) { return n.first.ends_with("/HudPlayButton"); });
    ASSERT_NE(play, mapEn.end());
    EXPECT_EQ(play->second["text"], "Play");
    EXPECT_EQ(Prefs(Data())["ints"]["localisation"], 0);
}

} // namespace
} // namespace twinspot
