/*
 * Runs the settings windows as a player would use them, by firing the opening signal and clicking
 * buttons found by node name, then checks what is shown, stored and heard. SetUp prepares the
 * language tables, a headless application and the container, while Build creates the services, the
 * sound and the windows from them. Each test calls Build itself, so that it can first write
 * preferences or sound files that an earlier run or the game's content would have left. Windows
 * open and close with an animation, so tests let half a second pass before they look at the
 * settled state.
 */
#include "scenes/settings/SettingsWindowsBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/utils/TimeSpanExtensions.h"
#include "engine/TempFolder.h"
#include "engine/app/Application.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/assets/Addressables.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "engine/scenes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/signals/GameplaySignals.h"
#include "scenes/audio/AudioBuilder.h"
#include "scenes/common/UiArt.h"
#include "scenes/gameplay/ScreenFixture.h"
#include "scenes/gameplay/SettingsPanelBuilder.h"
#include "services/audio/AudioPlayer.h"
#include "services/audio/ExposedAudioParams.h"
#include "services/audio/SoundLibrary.h"
#include "services/audio/VibrationManager.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/settings/UIOpenLinkButton.h"
#include "support/PumpUntil.h"
#include "support/WavFile.h"
#include "ui/windows/WindowSignals.h"

namespace twinspot {
namespace {

using namespace std::chrono_literals;

// The settings windows built over a content folder with both tables, the sound of the main scene and a
// headless application whose preference store they keep their switches in.
class SettingsWindowsTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        engine->GetAudio().Open(AudioSettings{.headless = true});
        // Both tables carry the same keys, so a change of language shows in the headers, in the
        // version text, whose {0} takes the version number, and in the units of time.
        content.WriteFile("Localisation/English.json",
                          R"({"settings_menu.header": "Settings", "settings_menu_info.text": "Version {0}",
                              "settings_menu_language.header": "Language", "time.minutes_short": "m",
                              "time.seconds_short": "s"})");
        content.WriteFile("Localisation/Russian.json",
                          R"({"settings_menu.header": "Настройки", "settings_menu_info.text": "Версия {0}",
                              "settings_menu_language.header": "Язык", "time.minutes_short": "м",
                              "time.seconds_short": "с"})");
        // The version is made up here and comes back in the text of the info window.
        application = std::make_shared<Application>(
            ApplicationSettings{.version = "4.5.6", .dataFolder = data.Path(), .headless = true});
        container.BindInstance<Application>(application);
        // The preferences live inside the application, so this pointer shares the application's
        // ownership instead of owning them separately. It keeps the application alive and never
        // deletes the preferences on its own.
        container.BindInstance<PlayerPrefs>(std::shared_ptr<PlayerPrefs>(application, &application->Prefs()));
        container.BindInstance<Addressables>(store);
        bus->Declare<ChangeLanguageSignal>();
        // The tests start in English whatever the machine's locale.
        application->Prefs().SetInt(LocalisationManager::LANGUAGE_PREF_NAME, 0);
    }
    void TearDown() override {
        // The units are shared static state that the chosen language overwrites. Without this
        // reset a later test in the same process could format times with the units of this one.
        TimeSpanExtensions::SetUnits({});
        art.reset();
        ScreenFixture::TearDown();
        container.Dispose();
    }

    // Builds the sound, the localisation service and the windows, as the main scene does.
    void Build() {
        // The localisation service is initialised and bound before the windows are built, as their
        // texts come from it. It reads the stored language from the preferences, so those must be
        // set before Build.
        localisation = std::make_shared<LocalisationManager>(container.Resolve<PlayerPrefs>(), store, bus);
        localisation->Initialize();
        container.BindInstance<LocalisationManager>(localisation);
        engine->SetSceneContainer(&container);
        sound = stage->CreateRoot("Sound");
        // Kept in the fixture because the tests compare the switches with its volumes, vibration
        // and mixer.
        audio = AudioBuilder::Build(*sound, container);
        art = std::make_unique<UiArt>(*store);
        SettingsWindowsBuilder::Build(*stage, scene, *art, container);
        Step();
    }

    // Returns the first match under the roots of the scene, or null. Names that occur in several
    // windows, such as Header, have to be looked up from their own window instead.
    Node* Find(const std::string& name) const {
        for (Node* root : scene.Roots()) {
            if (Node* found = root->FindDeep(name)) {
                return found;
            }
        }
        return nullptr;
    }
    // Null when the node is missing as well as when it has no button, so Click can report the name
    // instead of crashing.
    Button* ButtonOf(const std::string& name) const {
        Node* node = Find(name);
        return node != nullptr ? node->GetComponent<Button>() : nullptr;
    }
    void Click(const std::string& name) {
        Button* button = ButtonOf(name);
        // A failed ASSERT leaves only this helper; the calling test records the failure and
        // carries on with its next line.
        ASSERT_NE(button, nullptr) << name;
        button->Click();
        // One frame passes after the press, so callers see its effect without stepping themselves.
        Step();
    }
    // Whether a switch shows its on look (and not the off one).
    bool ShowsOn(const std::string& name) const {
        Node* node = Find(name);
        return node->Find("On")->ActiveSelf() && !node->Find("Off")->ActiveSelf();
    }
    std::string TextOf(Node* node) const { return node->GetComponent<Text>()->GetText(); }
    // The clips that play now, by file name.
    std::vector<std::string> PlayingClips() const {
        std::vector<AudioPlayer*> players;
        sound->GetComponentsInChildren(players);
        std::vector<std::string> clips;
        for (AudioPlayer* player : players) {
            if (player->IsPlaying()) {
                clips.push_back(std::filesystem::path(player->Source()->Clip()->Name()).stem().string());
            }
        }
        return clips;
    }

    test::TempFolder content;
    test::TempFolder data;
    MainThreadQueue queue;
    // Built from content and queue, so it has to stay declared after both: members are initialised
    // in the order of declaration.
    std::shared_ptr<Addressables> store = std::make_shared<Addressables>(content.Path(), queue);
    std::shared_ptr<Application> application;
    std::shared_ptr<LocalisationManager> localisation;
    Node* sound = nullptr;
    AudioBuilder::Audio audio;
    std::unique_ptr<UiArt> art;
    Scene scene{"Main", 1};
};

TEST_F(SettingsWindowsTest, TheWindowGrowsInAndShrinksAwayAndTheMatchIgnoresTapsMeanwhile) {
    Build();
    std::vector<bool> ignoreClicks;
    std::vector<std::string> windows;
    bus->Subscribe<IgnoreClicksSignal>([&](const IgnoreClicksSignal& s) { ignoreClicks.push_back(s.IgnoreClicks); })
        .Release();
    bus->Subscribe<WindowOpenedSignal>([&](const WindowOpenedSignal&) { windows.push_back("opened"); }).Release();
    bus->Subscribe<WindowClosedSignal>([&](const WindowClosedSignal&) { windows.push_back("closed"); }).Release();
    Node* window = Find("SettingsWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->ActiveSelf()) << "hidden until asked for";

    bus->Fire(OpenSettingWindowSignal{});
    EXPECT_TRUE(window->ActiveSelf());
    // Exactly one signal, sent during the Fire call itself, before any frame has run.
    EXPECT_EQ(ignoreClicks, std::vector<bool>{true});
    Node* panel = window->Find("Panel");
    // Three frames are enough to leave zero but too few to reach full size, which proves that the
    // scale is animated and not set at once.
    Step(3);
    EXPECT_GT(panel->LocalScale().x, 0.0f);
    EXPECT_LT(panel->LocalScale().x, 1.0f) << "still growing";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 1.0f);
    EXPECT_NEAR(window->Find("Backdrop")->GetComponent<Image>()->Alpha(), 0.7f, 1e-4f);

    Click("SettingsClose");
    // Click has run only a frame by now, so the second signal belongs to the start of the closing
    // and not to its end.
    EXPECT_EQ(ignoreClicks, (std::vector<bool>{true, false})) << "taps reach the match as soon as it starts closing";
    EXPECT_TRUE(window->ActiveSelf()) << "still shrinking";
    Seconds(0.5f);
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->LocalScale().x, 0.0f);
    EXPECT_EQ(windows, (std::vector<std::string>{"opened", "closed"}));
}

TEST_F(SettingsWindowsTest, EachSwitchChangesItsSettingShowsItAndKeepsIt) {
    Build();
    bus->Fire(OpenSettingWindowSignal{});
    Seconds(0.5f);
    PlayerPrefs& prefs = application->Prefs();
    // Pairs a switch with two readings: the state the running service reports and the value left
    // in the preferences. A volume is stored as 0 when on, which is also the default passed here,
    // so a missing entry counts as on. Notifications have only the preference to read, so both of
    // their checks are the same.
    struct Case {
        const char* name;
        std::function<bool()> isOn;
        std::function<bool()> storedOn;
    };
    const std::vector<Case> cases{
        {"SettingsSoundSwitch", [&] { return !audio.volumes->IsMute("Sfx"); },
         [&] { return prefs.GetFloat("vol_Sfx", 0.0f) == 0.0f; }},
        {"SettingsMusicSwitch", [&] { return !audio.volumes->IsMute("Music"); },
         [&] { return prefs.GetFloat("vol_Music", 0.0f) == 0.0f; }},
        {"SettingsVibrationSwitch", [&] { return audio.vibration->IsOn(); },
         [&] { return prefs.GetInt("IsVibrationOn", 1) == 1; }},
        {"SettingsNotificationsSwitch", [&] { return prefs.GetInt("push_notifications", 1) == 1; },
         [&] { return prefs.GetInt("push_notifications", 1) == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing has been stored by the test, so the switches start on by default.
        EXPECT_TRUE(ShowsOn(c.name));
        EXPECT_TRUE(c.isOn());
        Click(c.name);
        EXPECT_FALSE(ShowsOn(c.name));
        EXPECT_FALSE(c.isOn());
        EXPECT_FALSE(c.storedOn());
        Click(c.name);
        EXPECT_TRUE(ShowsOn(c.name));
        EXPECT_TRUE(c.isOn());
        EXPECT_TRUE(c.storedOn());
        // The third click leaves the switch off, and the gain checks after the loop depend on
        // that.
        Click(c.name);
    }
    // EXPECT_FLOAT_EQ against zero allows almost no remainder, so a channel that is merely very
    // quiet, say 0.0001, would fail.
    EXPECT_FLOAT_EQ(audio.mixer->FindGroup("Music")->Gain(), 0.0f) << "a muted channel is silent";
    EXPECT_FLOAT_EQ(audio.mixer->FindGroup("Sfx")->Gain(), 0.0f);
}

TEST_F(SettingsWindowsTest, TheSwitchesShowWhatAnEarlierRunStored) {
    PlayerPrefs& prefs = application->Prefs();
    // Written before Build, as the services and switches take their state from the preferences
    // when they are made. The value is the one that muting the music stores; the sound is left
    // unset and must therefore show as on.
    prefs.SetFloat("vol_Music", -80.0f);
    prefs.SetInt("IsVibrationOn", 0);
    prefs.SetInt("push_notifications", 0);
    Build();
    bus->Fire(OpenSettingWindowSignal{});
    Seconds(0.5f);
    EXPECT_TRUE(ShowsOn("SettingsSoundSwitch"));
    EXPECT_FALSE(ShowsOn("SettingsMusicSwitch"));
    EXPECT_FALSE(ShowsOn("SettingsVibrationSwitch"));
    EXPECT_FALSE(ShowsOn("SettingsNotificationsSwitch"));
    EXPECT_TRUE(audio.volumes->IsMute("Music"));
}

TEST_F(SettingsWindowsTest, ChoosingALanguageRelocalisesTheOpenWindowsAtOnceAndIsKept) {
    Build();
    bus->Fire(OpenSettingWindowSignal{});
    Seconds(0.5f);
    // The node is looked up once and read again after each change of language, so the text has to
    // change in place in a window that is already open.
    Node* header = Find("SettingsWindow")->FindDeep("Header");
    EXPECT_EQ(TextOf(header), "Settings");
    Click("SettingsLanguageButton");
    Seconds(0.5f);
    Node* english = Find("LanguageEnglishButton");
    Node* russian = Find("LanguageRussianButton");
    ASSERT_TRUE(Find("LanguageWindow")->ActiveSelf());
    EXPECT_TRUE(english->Find("Chosen")->ActiveSelf());
    EXPECT_FALSE(russian->Find("Chosen")->ActiveSelf());

    Click("LanguageRussianButton");
    EXPECT_EQ(localisation->CurrentLanguage(), Language::Russian);
    // The default of -1 is no language, so a missing entry cannot pass for a stored one: 0 is
    // English and 1 is Russian.
    EXPECT_EQ(application->Prefs().GetInt(LocalisationManager::LANGUAGE_PREF_NAME, -1), 1);
    EXPECT_EQ(TextOf(header), "Настройки") << "the window under the chooser follows at once";
    EXPECT_EQ(TextOf(Find("LanguageWindow")->FindDeep("Header")), "Язык");
    EXPECT_TRUE(russian->Find("Chosen")->ActiveSelf());
    EXPECT_FALSE(english->Find("Chosen")->ActiveSelf());
    // The units follow the language too, although this formatter is static and belongs to no
    // window.
    EXPECT_EQ(TimeSpanExtensions::ToFormatString(26min + 56s, 2), "26м 56с");

    Click("LanguageEnglishButton");
    EXPECT_EQ(TextOf(header), "Settings");
    EXPECT_EQ(TimeSpanExtensions::ToFormatString(26min + 56s, 2), "26m 56s");
}

TEST_F(SettingsWindowsTest, TheSettingsWindowOpensItsSubWindowsAndTheInfoNamesTheVersion) {
    Build();
    bus->Fire(OpenSettingWindowSignal{});
    Seconds(0.5f);
    // The half seconds let each window finish growing before it is closed, and finish shrinking
    // before it is expected to be hidden.
    for (const auto& [button, window, close] :
         {std::tuple{"SettingsProfileButton", "ProfileWindow", "ProfileClose"},
          std::tuple{"SettingsLanguageButton", "LanguageWindow", "LanguageClose"},
          std::tuple{"SettingsInfoButton", "InfoWindow", "InfoClose"}}) {
        SCOPED_TRACE(window);
        Click(button);
        Seconds(0.5f);
        EXPECT_TRUE(Find(window)->ActiveSelf());
        Click(close);
        Seconds(0.5f);
        EXPECT_FALSE(Find(window)->ActiveSelf());
        EXPECT_TRUE(Find("SettingsWindow")->ActiveSelf()) << "the settings window stays under it";
    }
    Click("SettingsInfoButton");
    Seconds(0.5f);
    EXPECT_EQ(TextOf(Find("InfoWindow")->FindDeep("Text")), "Version 4.5.6");
    // Checks the address on each button against the builder's constant, so the test follows when a
    // constant changes.
    for (const auto& [button, address] : {std::pair{"InfoPrivacyButton", SettingsWindowsBuilder::PRIVACY_ADDRESS},
                                          std::pair{"InfoTermsButton", SettingsWindowsBuilder::TERMS_ADDRESS},
                                          std::pair{"SettingsSupportButton", SettingsWindowsBuilder::SUPPORT_ADDRESS}}) {
        auto* link = Find(button)->GetComponent<UIOpenLinkButton>();
        ASSERT_NE(link, nullptr) << button;
        EXPECT_EQ(link->Address(), address);
        EXPECT_TRUE(link->Open()) << button << ": an address the application opens";
    }
}

// The save-progress button shows only while a sign-in window listens for it; it then makes way for that
// window, which lies under the settings.
TEST_F(SettingsWindowsTest, TheSaveProgressButtonShowsOnlyWithASignInWindowAndHandsOverToIt) {
    Build();
    bus->Fire(OpenSettingWindowSignal{});
    Seconds(0.5f);
    EXPECT_FALSE(Find("SettingsSaveProgressButton")->ActiveSelf()) << "no sign-in window listens";
    Click("SettingsClose");
    Seconds(0.5f);

    int opened = 0;
    // The handle is kept in a variable, unlike the released ones elsewhere, so the subscription
    // lasts until the end of the test. That keeps a listener present while the settings window
    // opens again, which is what makes the button appear.
    auto signIn = bus->Subscribe<OpenSaveProgressWindowSignal>([&](const OpenSaveProgressWindowSignal&) { ++opened; });
    bus->Fire(OpenSettingWindowSignal{});
    Seconds(0.5f);
    ASSERT_TRUE(Find("SettingsSaveProgressButton")->ActiveSelf());
    Click("SettingsSaveProgressButton");
    Seconds(0.5f);
    // Exactly one request, even though the settings window goes through its whole closing
    // animation after the click.
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(Find("SettingsWindow")->ActiveSelf()) << "the settings window closed for the sign-in window";
}

TEST_F(SettingsWindowsTest, ButtonsClickAndSwitchesTick) {
    // The files must be in place before Build, which creates the sound library that loads them.
    content.WriteFile("Sounds/OpenClick.wav", test_support::Wav(0.2));
    content.WriteFile("Sounds/tick.wav", test_support::Wav(0.2));
    Build();
    const auto library = container.Resolve<SoundLibrary>();
    // Loading completes through the main thread queue, so it is pumped until the library is done;
    // a click before that could find no clip to play.
    ASSERT_TRUE(test_support::PumpUntil(queue, [&] { return library->IsDone(); }));
    bus->Fire(OpenSettingWindowSignal{});
    Seconds(0.5f);
    // The order is a walk through the windows: a button that opens one comes before the buttons
    // inside it, and its close button comes last. Opening and closing play OpenClick, while a
    // choice or a switch plays tick.
    for (const auto& [button, clip] :
         {std::pair{"SettingsLanguageButton", "OpenClick"}, std::pair{"LanguageRussianButton", "tick"},
          std::pair{"LanguageClose", "OpenClick"}, std::pair{"SettingsVibrationSwitch", "tick"},
          std::pair{"SettingsProfileButton", "OpenClick"}, std::pair{"ProfileAvatar0", "tick"},
          std::pair{"ProfileClose", "OpenClick"}, std::pair{"SettingsClose", "OpenClick"}}) {
        SCOPED_TRACE(button);
        if (Find(button) == nullptr) {
            continue; // no avatars without a player
        }
        ASSERT_TRUE(PlayingClips().empty());
        Click(button);
        EXPECT_EQ(PlayingClips(), std::vector<std::string>{clip});
        // Lets the clip run out and the window settle, as the next pass begins by requiring
        // silence.
        Seconds(0.5f);
    }
}

TEST_F(SettingsWindowsTest, TheMatchMusicButtonSwitchesTheMusicAndShowsIt) {
    Build();
    // The match panel shares the container, and so the same volumes, with the settings windows;
    // Build has to come first to fill it.
    SettingsPanelBuilder::Build(*canvas, nullptr, container);
    Step();
    Node* music = canvas->FindDeep("MusicButton");
    ASSERT_NE(music, nullptr);
    // The test activates the button itself and gives it a frame before reading which of its two
    // looks is shown.
    music->SetActive(true);
    Step();
    EXPECT_TRUE(music->Find("MusicOn")->ActiveSelf());
    EXPECT_FALSE(music->Find("MusicOff")->ActiveSelf());
    // Clicked without a frame afterwards, so the mute, the look and the stored value must all
    // change within the click itself.
    music->GetComponent<Button>()->Click();
    EXPECT_TRUE(audio.volumes->IsMute("Music"));
    EXPECT_FALSE(audio.volumes->IsMute("Sfx")) << "only the music";
    EXPECT_FALSE(music->Find("MusicOn")->ActiveSelf());
    EXPECT_TRUE(music->Find("MusicOff")->ActiveSelf());
    // The same value that the test of an earlier run writes by hand, which ties what is stored
    // here to what is read back at the next start.
    EXPECT_FLOAT_EQ(application->Prefs().GetFloat("vol_Music", 0.0f), -80.0f);
    music->GetComponent<Button>()->Click();
    EXPECT_FALSE(audio.volumes->IsMute("Music"));
    EXPECT_TRUE(music->Find("MusicOn")->ActiveSelf());
}

} // namespace
} // namespace twinspot
