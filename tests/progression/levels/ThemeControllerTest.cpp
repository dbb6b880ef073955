/*
 * Checks how one looping music theme at a time is faded in, switched and stopped. A switch fades
 * the current player out, leaves no current player for about a second and then starts the
 * requested theme, while a later request or a stop replaces the one still pending. The tests move
 * time on with StepFor and compare the controller's state with the players that the fixture's pool
 * has in use.
 */
#include "progression/levels/ThemeController.h"

#include "engine/audio/AudioMixer.h"
#include "services/audio/AudioFixture.h"

namespace twinspot {
namespace {

// The controller over an audio manager that knows both themes (and not the "silence" one).
class ThemeControllerTest : public testing::AudioFixture {
protected:
    ThemeControllerTest() {
        Start({AudioData{"menu-theme", {ClipData{Clip("menu", 46.0), 1.0f, false}}},
               AudioData{"gameplay-theme", {ClipData{Clip("gameplay", 37.0), 1.0f, false}}}});
        // The node stays inactive until the component has its audio manager and mixer group, so
        // both are in place when it starts. The Step afterwards lets the menu theme begin.
        Node* node = stage.CreateRoot("Themes");
        node->SetActive(false);
        themes = node->AddComponent<ThemeController>();
        themes->SetAudioManager(manager);
        themes->SetMixerGroup("gameplay-theme", music);
        node->SetActive(true);
        Step();
    }

    AudioMixer mixer{"Main", engine.GetAudio()};
    std::shared_ptr<AudioMixerGroup> music = mixer.AddGroup("Music");
    ThemeController* themes = nullptr;
};

TEST_F(ThemeControllerTest, TheMapThemeFadesInWhenTheControllerStarts) {
    AudioPlayer* player = themes->CurrentPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(themes->CurrentTheme(), "menu-theme");
    EXPECT_TRUE(player->Source()->Loop());
    // A single step has passed since the start, so the fade in has barely begun; 0.6 more is
    // enough to complete it.
    EXPECT_LT(player->Source()->Volume(), 0.1f);
    StepFor(0.6f);
    EXPECT_FLOAT_EQ(player->Source()->Volume(), 1.0f);
}

TEST_F(ThemeControllerTest, SwitchingFadesTheOldThemeOutWaitsASecondThenFadesTheNewOneIn) {
    StepFor(0.6f);
    // Kept because CurrentPlayer turns null as soon as the switch is requested, while this player
    // is still fading out.
    AudioPlayer* menu = themes->CurrentPlayer();
    themes->PlayGameplayTheme();
    EXPECT_TRUE(themes->IsSwitchPending());
    EXPECT_EQ(themes->CurrentPlayer(), nullptr);
    EXPECT_TRUE(menu->IsStopping());
    StepFor(0.9f);
    EXPECT_EQ(themes->CurrentPlayer(), nullptr) << "still waiting";
    // Brings the total to 1.1, just past the wait of one second.
    StepFor(0.2f);
    AudioPlayer* gameplay = themes->CurrentPlayer();
    ASSERT_NE(gameplay, nullptr);
    EXPECT_EQ(gameplay->Data().Clip->Name(), "gameplay");
    EXPECT_EQ(gameplay->Source()->Output(), music) << "routed through the theme's group";
    EXPECT_TRUE(gameplay->IsBeginPlaying());
    StepFor(0.6f);
    EXPECT_EQ(pool->InUseCount(), 1u) << "the old theme's player went back";
}

TEST_F(ThemeControllerTest, ALaterSwitchReplacesAPendingOne) {
    themes->PlayGameplayTheme();
    StepFor(0.3f);
    // Arrives 0.3 into the wait for the gameplay theme and takes its place, even though it names
    // the theme that was playing before.
    themes->PlayMainTheme();
    StepFor(1.2f);
    ASSERT_NE(themes->CurrentPlayer(), nullptr);
    EXPECT_EQ(themes->CurrentTheme(), "menu-theme");
    // Long enough for a leftover gameplay switch to show up as a second player and for the first
    // menu player to finish fading.
    StepFor(2.0f);
    EXPECT_EQ(PlayingPlayers().size(), 1u);
}

TEST_F(ThemeControllerTest, StopFadesOutAndDropsAPendingSwitch) {
    themes->PlayGameplayTheme();
    themes->StopTheme();
    StepFor(2.5f);
    EXPECT_EQ(themes->CurrentPlayer(), nullptr);
    EXPECT_TRUE(PlayingPlayers().empty());
    EXPECT_EQ(pool->InUseCount(), 0u);
}

TEST_F(ThemeControllerTest, AThemeMissingFromTheTablePlaysNothing) {
    // The menu theme still fades out although there is nothing to follow it, which leaves no
    // player at all.
    themes->SwitchTheme("silence");
    StepFor(2.5f);
    EXPECT_EQ(themes->CurrentPlayer(), nullptr);
    EXPECT_TRUE(PlayingPlayers().empty());
}

TEST_F(ThemeControllerTest, AThemeWhoseSoundArrivesLaterStartsWhenItArrivesUnlessAnotherWasAskedFor) {
    themes->SwitchTheme("late-theme");
    StepFor(1.2f);
    EXPECT_EQ(themes->CurrentPlayer(), nullptr);
    manager->AddSound(AudioData{"late-theme", {ClipData{Clip("late", 10.0), 1.0f, false}}});
    // No step lies between AddSound and this check: adding the awaited sound starts the theme by
    // itself.
    ASSERT_NE(themes->CurrentPlayer(), nullptr);
    EXPECT_EQ(themes->CurrentTheme(), "late-theme");

    themes->SwitchTheme("later-theme");
    StepFor(1.2f);
    // The wait is already over and the controller is holding out for the sound, so the stop has to
    // withdraw that request as well.
    themes->StopTheme();
    manager->AddSound(AudioData{"later-theme", {ClipData{Clip("later", 10.0), 1.0f, false}}});
    EXPECT_EQ(themes->CurrentPlayer(), nullptr) << "stopped before its sound arrived";
}

} // namespace
} // namespace twinspot
