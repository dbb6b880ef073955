/*
 * Plays sounds through the manager on the shared audio fixture. Each test hands Start a table of
 * named sounds, drives the manager, then checks the pool's counts, the sources or the stored
 * switch. A one-shot goes back to the pool by itself, while a managed player belongs to the
 * caller, who plays it and gives it back with Delete. The tests move time with Step and StepFor,
 * so fades and clip lengths are checked at chosen moments.
 */
#include "services/audio/AudioManager.h"

#include <set>
#include <string>

#include "core/log/Log.h"
#include "core/utils/EngineRandom.h"
#include "engine/ui/Button.h"
#include "services/audio/AudioFixture.h"
#include "services/audio/UIPlaySoundOnButtonClick.h"

namespace twinspot {
namespace {

using AudioManagerTest = testing::AudioFixture;

TEST_F(AudioManagerTest, EntriesSharingANameFormOneGroupAndEveryEnabledClipGetsPicked) {
    const auto a = Clip("a");
    const auto b = Clip("b");
    const auto off = Clip("off");
    // The two "diff-found" entries have another entry between them, so the grouping has to go by
    // name and cannot rely on entries being neighbours.
    Start({AudioData{"diff-found", {ClipData{a, 0.5f, false}}},
           AudioData{"error", {ClipData{Clip("e"), 1.0f, false}}},
           AudioData{"diff-found", {ClipData{b, 0.8f, false}, ClipData{off, 1.0f, true}}}});
    // With a fixed seed the picks are the same on each run, so the sixty draws cannot miss a clip
    // by chance on one run and find it on the next.
    EngineRandom::Seed(7);
    std::set<std::string> picked;
    for (int i = 0; i < 60; ++i) {
        AudioPlayer* player = manager->TryGetSoundManaged("diff-found");
        ASSERT_NE(player, nullptr);
        picked.insert(player->Data().Clip->Name());
        // A zero delay gives the player back at once, without a frame. Otherwise sixty managed
        // players would pile up, since managed requests grow the pool.
        player->Delete(0.0f);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"a", "b"})) << "both entries' clips, never the disabled one";
    EXPECT_EQ(pool->InUseCount(), 0u);
}

TEST_F(AudioManagerTest, NothingPlaysForAMissingNameOrAGroupWithEveryClipDisabled) {
    // The last field of ClipData is the disabled flag, so "tick" exists in the table but has
    // nothing to pick.
    Start({AudioData{"tick", {ClipData{Clip("t"), 1.0f, true}}}});
    for (const char* id : {"tick", "no-such-sound"}) {
        SCOPED_TRACE(id);
        manager->PlayOnce(id);
        EXPECT_EQ(manager->TryGetSoundManaged(id), nullptr);
        EXPECT_TRUE(PlayingPlayers().empty());
        EXPECT_EQ(pool->InUseCount(), 0u) << "the player went straight back";
        // Three idle players is the size the pool starts with: a request that finds nothing
        // neither keeps a player nor makes a new one.
        EXPECT_EQ(pool->IdleCount(), 3u);
    }
}

// The scene's switch named _disableWarnings turns the table's two warnings on when set.
TEST_F(AudioManagerTest, TableWarningsAreWrittenOnlyWhileTheSwitchIsSet) {
    Start({AudioData{"tick", {ClipData{Clip("t"), 1.0f, true}}}});
    struct Case {
        const char* id;
        const char* warning;
    };
    const Case cases[] = {
        {"no-such-sound", "[AudioManager] Can't find data with id 'no-such-sound'"},
        {"tick", "[AudioManager] It seems like there are sounds exist but disabled"},
    };
    for (const Case& c : cases) {
        for (const bool set : {false, true}) {
            SCOPED_TRACE(std::string(c.id) + (set ? ", switch set" : ", switch not set"));
            manager->SetDisableWarnings(set);
            // A new capture for each pass keeps the count to the single PlayOnce below it.
            ScopedLogCapture capture;
            manager->PlayOnce(c.id);
            // The count is exact, so a missing name must not also report a disabled group.
            EXPECT_EQ(capture.Count(LogLevel::Warning), set ? 1u : 0u);
            EXPECT_EQ(capture.Contains(c.warning), set);
        }
    }
}

TEST_F(AudioManagerTest, AOneShotPlaysAtItsVolumeAndReturnsToThePoolAfterItsLength) {
    Start({AudioData{"win", {ClipData{Clip("win", 0.5), 0.7f, false}}}});
    manager->PlayOnce("win");
    const auto playing = PlayingPlayers();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_FLOAT_EQ(playing[0]->Source()->Volume(), 0.7f);
    EXPECT_FALSE(playing[0]->Source()->Loop());
    EXPECT_EQ(pool->InUseCount(), 1u);
    // The clip lasts 0.5 s: after 0.4 s the player is still taken, after 0.6 s in all it has gone
    // back.
    StepFor(0.4f);
    EXPECT_EQ(pool->InUseCount(), 1u);
    StepFor(0.2f);
    EXPECT_EQ(pool->InUseCount(), 0u);
    EXPECT_EQ(pool->IdleCount(), 3u);
    // The pointer taken earlier is still good here, because the pool keeps its players. Going back
    // to the pool unloads the player, which is why it has no clip and is not ready.
    EXPECT_FALSE(playing[0]->IsReady());
    EXPECT_EQ(playing[0]->Source()->Clip(), nullptr);
}

TEST_F(AudioManagerTest, OneShotsAreDroppedWhenEveryPlayerIsBusyButManagedPlayersGrowThePool) {
    Start({AudioData{"tick", {ClipData{Clip("t", 5.0), 1.0f, false}}}});
    for (int i = 0; i < 5; ++i) {
        manager->PlayOnce("tick");
    }
    // No frame runs in this test, so no clip can end and free a player: of five requests the first
    // three get a player and two are dropped.
    EXPECT_EQ(pool->InUseCount(), 3u);
    EXPECT_EQ(PlayingPlayers().size(), 3u);
    AudioPlayer* managed = manager->TryGetSoundManaged("tick");
    ASSERT_NE(managed, nullptr);
    // All three players are busy, so this one is a fourth, added for the managed request.
    EXPECT_EQ(pool->InUseCount(), 4u);
    EXPECT_TRUE(managed->IsReady());
    EXPECT_FALSE(managed->IsPlaying()) << "a managed player is loaded, the caller plays it";
}

TEST_F(AudioManagerTest, DespawningAPlayerNotInUseChangesNothing) {
    Start({});
    AudioPlayer* idle = pool->TrySpawn();
    pool->Despawn(idle);
    // The second call is the case under test. If an idle player were queued again, the idle count
    // would be 4 and one player could be handed to two callers.
    pool->Despawn(idle);
    EXPECT_EQ(pool->IdleCount(), 3u);
    EXPECT_EQ(pool->InUseCount(), 0u);
}

TEST_F(AudioManagerTest, TheSoundSwitchDrivesTheGlobalVolumeIsStoredAndIsReadBackAtTheNextStart) {
    Start({});
    EXPECT_TRUE(manager->IsSoundOn());
    std::vector<bool> told;
    // The listener stays connected after Release, so no handle has to be kept for the calls that
    // follow.
    manager->SoundOnOffSwitched.Add([&](bool on) { told.push_back(on); }).Release();
    manager->SwitchSoundOnOff();
    EXPECT_FALSE(manager->IsSoundOn());
    EXPECT_FLOAT_EQ(engine.GetAudio().Volume(), 0.0f);
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(prefs.GetInt("IsSoundOn", -1), 0);
    EXPECT_EQ(told, std::vector<bool>{false});

    Node* next = stage.CreateRoot("NextRun");
    // The node stays inactive while it is put together, so the manager has its prefs before
    // activation makes it read the switch.
    next->SetActive(false);
    next->AddComponent<AudioPool>();
    auto* restarted = next->AddComponent<AudioManager>();
    restarted->SetPrefs(&prefs);
    // The first manager left the global volume at 0. Raising it by hand means the 0 below can only
    // come from the restarted manager applying the stored switch.
    engine.GetAudio().SetVolume(1.0f);
    next->SetActive(true);
    EXPECT_FALSE(restarted->IsSoundOn());
    EXPECT_FLOAT_EQ(engine.GetAudio().Volume(), 0.0f);

    manager->SetIsSoundOn(true);
    EXPECT_FLOAT_EQ(engine.GetAudio().Volume(), 1.0f);
    EXPECT_EQ(prefs.GetInt("IsSoundOn", -1), 1);
}

TEST_F(AudioManagerTest, AThemeLoopsOnTheThemePlayerUntilStopped) {
    Start({AudioData{"menu-theme", {ClipData{Clip("menu", 2.0), 0.6f, false}}}});
    manager->PlayTheme("menu-theme");
    // The theme has a source of its own on the manager's node and does not use a pool player.
    AudioSource* theme = managerNode->GetComponent<MainThemeController>()->Source();
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(theme->IsPlaying());
    EXPECT_TRUE(theme->Loop());
    EXPECT_FLOAT_EQ(theme->Volume(), 0.6f);
    // Three seconds go past the end of the 2 s clip, so only a looping source is still playing.
    StepFor(3.0f);
    EXPECT_TRUE(theme->IsPlaying());
    manager->StopTheme();
    EXPECT_FALSE(theme->IsPlaying());
}

// The fades of a managed player: up from silence linearly over the delay, down to silence and stopped.
TEST_F(AudioManagerTest, SmoothPlayRisesLinearlyAndSmoothStopFadesOutThenStops) {
    Start({AudioData{"gameplay-theme", {ClipData{Clip("g", 30.0), 0.8f, false}}}});
    AudioPlayer* player = manager->TryGetSoundManaged("gameplay-theme");
    ASSERT_NE(player, nullptr);
    player->Source()->SetVolume(0.0f);
    player->SmoothPlay(0.0, true, 0.5f);
    EXPECT_TRUE(player->IsBeginPlaying());
    EXPECT_TRUE(player->IsPlaying());
    // The target is the clip's own volume of 0.8, so 0.25 s of a 0.5 s fade gives 0.8 * 0.5 = 0.4.
    Step(0.25f);
    EXPECT_NEAR(player->Source()->Volume(), 0.4f, 1e-4f) << "half way after half the delay";
    // This brings the fade to 0.55 s, past its end, and one more frame follows before the final
    // state is checked.
    Step(0.3f);
    Step(FRAME);
    EXPECT_FLOAT_EQ(player->Source()->Volume(), 0.8f);
    EXPECT_FALSE(player->IsBeginPlaying());

    player->SmoothStop(1.0f);
    EXPECT_TRUE(player->IsStopping());
    // Half of the one-second fade-out leaves 0.8 * 0.5 = 0.4, and the source must go on playing
    // until the fade is over.
    Step(0.5f);
    EXPECT_NEAR(player->Source()->Volume(), 0.4f, 1e-4f);
    EXPECT_TRUE(player->IsPlaying());
    Step(0.6f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->IsStopping());
    // The delay of 0.1 s keeps the player in use for that long; the 0.2 s step goes past it.
    player->Delete(0.1f);
    Step(0.2f);
    EXPECT_EQ(pool->InUseCount(), 0u);
}

TEST_F(AudioManagerTest, SmoothStopCancelsARunningFadeIn) {
    Start({AudioData{"menu-theme", {ClipData{Clip("m", 30.0), 1.0f, false}}}});
    AudioPlayer* player = manager->TryGetSoundManaged("menu-theme");
    ASSERT_NE(player, nullptr);
    player->Source()->SetVolume(0.0f);
    player->SmoothPlay(0.0, true, 1.0f);
    Step(0.5f);
    player->SmoothStop(0.5f);
    // The fade-in ends as soon as the stop is asked for, halfway through its second. If both fades
    // ran on, they would write the volume against each other.
    EXPECT_FALSE(player->IsBeginPlaying());
    const float start = player->Source()->Volume();
    Step(0.25f);
    EXPECT_LT(player->Source()->Volume(), start) << "the volume only goes down now";
}

TEST_F(AudioManagerTest, AButtonWithTheClickSoundPlaysItOnEveryClickUntilDestroyed) {
    Start({AudioData{"OpenClick", {ClipData{Clip("click", 0.1), 1.0f, false}}},
           AudioData{"booster", {ClipData{Clip("booster", 0.1), 1.0f, false}}}});
    Node* node = stage.CreateRoot("Button");
    auto* button = node->AddComponent<Button>();
    auto* sound = node->AddComponent<UIPlaySoundOnButtonClick>();
    sound->SetAudioManager(manager);
    Node* other = stage.CreateRoot("BoosterButton");
    auto* boosterButton = other->AddComponent<Button>();
    other->AddComponent<UIPlaySoundOnButtonClick>()->SetAudioManager(manager);
    // This button names its sound, while the first one sets none and gets "OpenClick", the
    // component's default.
    other->GetComponent<UIPlaySoundOnButtonClick>()->SetSoundName("booster");
    // A frame runs before the clicks so that the new components have started and are listening to
    // their buttons.
    Step();
    button->Click();
    boosterButton->Click();
    const auto playing = PlayingPlayers();
    ASSERT_EQ(playing.size(), 2u);
    std::set<std::string> names;
    for (AudioPlayer* player : playing) {
        names.insert(player->Data().Clip->Name());
    }
    EXPECT_EQ(names, (std::set<std::string>{"click", "booster"}));

    // Only the sound component goes; the button stays and can still be clicked.
    Node::Destroy(sound);
    // The wait lets the destruction take effect and both 0.1 s clips run out, so a player found
    // afterwards could only come from the new click.
    StepFor(0.2f);
    button->Click();
    EXPECT_TRUE(PlayingPlayers().empty());
    EXPECT_EQ(button->OnClick().Count(), 0u);
}

} // namespace
} // namespace twinspot
