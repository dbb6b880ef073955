/*
 * Drives the audio output, its sources and the mixer on the null device, which keeps playback
 * state without making a sound. The fixture writes small WAV files into a temporary folder, and
 * each test opens the output itself before it makes sources. Playback moves either by direct calls
 * to Advance, where exact times matter, or by stage frames that take their step from the shared
 * clock. The fixture closes the output at the end.
 */
#include "engine/audio/Audio.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "core/log/Log.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/assets/Addressables.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/frame/EngineClock.h"
#include "engine/frame/EngineContext.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "support/WavFile.h"

namespace twinspot {
namespace {

using test_support::Wav;

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        _folder.WriteFile("Sounds/tick.wav", Wav(0.5));
        _folder.WriteFile("Sounds/menu-theme.wav", Wav(2.0));
        _folder.WriteFile("Sounds/broken.wav", "RIFF but not really");
    }
    // This body runs before the members are destroyed, so the output is closed while the stage and
    // its sources still exist.
    ~AudioTest() override {
        _engine.GetAudio().SetVolume(1.0f);
        _engine.GetAudio().Close();
    }

    // SetClip gets whatever LoadClip returned, null included, so a source without a clip can be
    // made by naming a broken file. The stage owns the node, and the returned reference is good as
    // long as the node is.
    AudioSource& MakeSource(const std::string& clip) {
        Node* node = _stage.CreateRoot("AudioPlayer");
        auto* source = node->AddComponent<AudioSource>();
        source->SetClip(_engine.GetAudio().LoadClip(_folder.Path() / clip));
        return *source;
    }

    // Order matters here: _stage refers into _engine and must come after it, and the engine is
    // destroyed before the folder its clips were read from.
    test::TempFolder _folder;
    EngineContext _engine;
    Stage& _stage = _engine.GetStage();
};

TEST_F(AudioTest, TheNullDeviceKeepsTheStateOfPlayback) {
    ASSERT_EQ(_engine.GetAudio().Open({.headless = true}), Audio::Device::Null);
    AudioSource& source = MakeSource("Sounds/tick.wav");
    ASSERT_NE(source.Clip(), nullptr);
    EXPECT_NEAR(source.Clip()->Length(), 0.5, 1e-3);

    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(_engine.GetAudio().PlayingCount(), 1u);
    source.Advance(0.2);
    EXPECT_NEAR(source.Time(), 0.2, 1e-9);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    source.Advance(1.0);
    EXPECT_NEAR(source.Time(), 0.2, 1e-9) << "a paused source does not move";
    source.UnPause();
    // 0.2 + 0.29 = 0.49 is still short of the half-second clip. The next 0.02 would reach 0.51,
    // past the end, so the source stops and its time returns to 0.
    source.Advance(0.29);
    EXPECT_TRUE(source.IsPlaying());
    source.Advance(0.02);
    EXPECT_FALSE(source.IsPlaying()) << "a one-shot ends with its clip";
    EXPECT_EQ(source.Time(), 0.0);
    EXPECT_EQ(_engine.GetAudio().PlayingCount(), 0u);

    source.SetLoop(true);
    source.SetTime(0.4);
    source.Play();
    // 0.4 + 0.3 = 0.7, less one clip length of 0.5, leaves 0.2.
    source.Advance(0.3);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.2, 1e-9) << "a loop wraps around";
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0);
}

TEST_F(AudioTest, SourcesAdvanceWithRealTimeEachFrameAndStopWhenDisabled) {
    _engine.GetAudio().Open({.headless = true});
    AudioSource& source = MakeSource("Sounds/menu-theme.wav");
    source.Play();
    // With a scale of 0 game time stands still, so the 30 frames of 1/60 second can bring the
    // source to 0.5 only through unscaled time.
    Time::Clock().SetTimeScale(0.0f);
    for (int frame = 0; frame < 30; ++frame) {
        Time::Clock().BeginFrame(1.0 / 60.0);
        _stage.RunFrame();
    }
    // The clock is not part of this test's engine, and Reset leaves the time scale as it is, so
    // the scale must be put back by hand or later tests would run with frozen time.
    Time::Clock().SetTimeScale(1.0f);
    Time::Clock().Reset();
    EXPECT_NEAR(source.Time(), 0.5, 1e-6) << "sound follows real time, also when the game is paused";

    source.GetNode().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, MixerGroupsAndTheGlobalVolumeScaleWhatIsHeard) {
    _engine.GetAudio().Open({.headless = true});
    AudioMixer mixer("Main", _engine.GetAudio());
    auto music = mixer.AddGroup("Music");
    auto sounds = mixer.AddGroup("Sounds");
    mixer.ExposeVolume("Music", music);
    mixer.ExposeVolume("Sounds", sounds);
    mixer.ExposeVolume("Master", mixer.Master());
    EXPECT_EQ(mixer.AddGroup("Music"), music) << "one group per name";

    AudioSource& source = MakeSource("Sounds/menu-theme.wav");
    source.SetOutput(music);
    source.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(source.EffectiveVolume(), 0.5f);

    // The gain is 10^(dB/20), so -6 dB is 0.501187 and the source is heard at about 0.2506.
    ASSERT_TRUE(mixer.SetFloat("Music", -6.0f));
    EXPECT_NEAR(source.EffectiveVolume(), 0.5f * 0.501187f, 1e-5);
    // Music hangs below Master, so both gains apply: 0.5 * 0.501187 * 0.501187 is about 0.1256.
    ASSERT_TRUE(mixer.SetFloat("Master", -6.0f));
    EXPECT_NEAR(source.EffectiveVolume(), 0.5f * 0.501187f * 0.501187f, 1e-5) << "groups multiply down the tree";

    // A value below the limit is clamped, not refused: SetFloat still succeeds and the limit is
    // read back. The gain at the limit is exactly 0, where the formula alone would give 0.0001.
    EXPECT_TRUE(mixer.SetFloat("Sounds", -200.0f));
    float decibels = 0.0f;
    ASSERT_TRUE(mixer.GetFloat("Sounds", decibels));
    EXPECT_EQ(decibels, AudioMixer::MIN_DECIBELS);
    EXPECT_EQ(sounds->Gain(), 0.0f) << "-80 dB is silence";
    // Neither name was exposed, so both setting and reading fail.
    EXPECT_FALSE(mixer.SetFloat("vol_Music", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("Voices", decibels));

    _engine.GetAudio().SetVolume(0.0f);
    EXPECT_EQ(source.EffectiveVolume(), 0.0f);
    _engine.GetAudio().SetVolume(3.0f);
    EXPECT_EQ(_engine.GetAudio().Volume(), 1.0f);
}

TEST_F(AudioTest, MissingSoundsAreReportedOnceAndPlayNothing) {
    _engine.GetAudio().Open({.headless = true});
    const auto missing = _folder.Path() / "Sounds" / ("absent-" + std::to_string(::getpid()) + ".wav");
    ScopedLogCapture log;
    EXPECT_EQ(_engine.GetAudio().LoadClip(missing), nullptr);
    // The repeated load fails again but adds no line; the broken file below has another path and
    // so gets a line of its own.
    EXPECT_EQ(_engine.GetAudio().LoadClip(missing), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(missing.string())) << "the line names the path";
    EXPECT_EQ(_engine.GetAudio().LoadClip(_folder.Path() / "Sounds/broken.wav"), nullptr);
    EXPECT_EQ(log.Lines().size(), 2u);

    // The clip is null here, so Play has nothing to start, and Advance must return without a clip
    // length to measure against.
    AudioSource& source = MakeSource("Sounds/broken.wav");
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.Advance(1.0);
}

TEST_F(AudioTest, WithoutASoundDeviceTheNullDeviceTakesOver) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ScopedLogCapture log;
    // SDL reads the driver variable while audio is being initialised, so it has to be set before
    // this call and can be removed right after it.
    const Audio::Device device = _engine.GetAudio().Open({.headless = false});
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(device, Audio::Device::Null);
    EXPECT_TRUE(log.Contains("No sound device"));

    AudioSource& source = MakeSource("Sounds/tick.wav");
    ASSERT_NE(source.Clip(), nullptr) << "clips still decode";
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

// Through the asset store, a clip decodes into the mixer's format when a window's run has a mixer (here
// the null device over SDL's dummy driver); a headless run loads no mixer at all and still times its WAV
// clips, as does a closed output.
TEST_F(AudioTest, ClipsLoadThroughTheAssetStoreWithAndWithoutAMixer) {
    struct Case {
        const char* what;
        bool headless;
        // Whether the decoded clip should carry a chunk, which takes a mixer to make.
        bool mixed;
    };
    for (const Case& c : {Case{"a window's run", false, true}, Case{"a headless run", true, false}}) {
        SCOPED_TRACE(c.what);
        ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        _engine.GetAudio().Open({.headless = c.headless});
        ::unsetenv("SDL_AUDIODRIVER");
        EXPECT_EQ(_engine.GetAudio().CurrentDevice(), Audio::Device::Null);
        MainThreadQueue queue;
        Addressables assets(_folder.Path(), queue);
        // The decoder is taken after Open because its result depends on how the output was opened.
        // The store is new in each round, so a clip loaded in the first cannot answer for the
        // second.
        assets.RegisterDecoder<AudioClip>(_engine.GetAudio().ClipDecoder());
        const AssetHandle tick = assets.LoadAsset<AudioClip>("Sounds/tick.wav");
        ASSERT_NE(tick->Result<AudioClip>(), nullptr);
        EXPECT_NEAR(tick->Result<AudioClip>()->Length(), 0.5, 1e-3);
        EXPECT_EQ(tick->Result<AudioClip>()->Chunk() != nullptr, c.mixed);
        _engine.GetAudio().Close();
    }
    const auto clip = _engine.GetAudio().LoadClip(_folder.Path() / "Sounds/menu-theme.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 2.0, 1e-3) << "a WAV is still timed";
    EXPECT_EQ(clip->Chunk(), nullptr);
}

TEST_F(AudioTest, ACopiedSourceTakesTheSettingsButNotThePlayback) {
    _engine.GetAudio().Open({.headless = true});
    AudioMixer mixer("Main", _engine.GetAudio());
    AudioSource& source = MakeSource("Sounds/tick.wav");
    source.SetLoop(true);
    source.SetVolume(0.25f);
    source.SetOutput(mixer.AddGroup("Sounds"));
    source.Play();
    // The source is playing when it is copied, so the stopped copy shows that playback state is
    // left behind. Clip and output are compared as pointers: the copy shares them with its source.
    Node* copy = Node::Instantiate(source.GetNode(), nullptr);
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->Loop());
    EXPECT_EQ(copied->Volume(), 0.25f);
    EXPECT_EQ(copied->Output(), source.Output());
    EXPECT_EQ(copied->Clip(), source.Clip());
    EXPECT_FALSE(copied->IsPlaying());
}

} // namespace
} // namespace twinspot
