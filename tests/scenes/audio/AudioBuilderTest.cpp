/*
 * Builds the audio node with AudioBuilder over a real container and asset store, then checks the
 * bound services, the loaded sounds and the mixer channels they play on. Loads finish through the
 * MainThreadQueue, so the first test pumps it until the library is done and only then steps the
 * scene. The second test finishes the preloads beforehand and shows that a later scene's library
 * starts out complete.
 */
#include "engine/frame/EngineContext.h"
#include "scenes/audio/AudioBuilder.h"

#include <gtest/gtest.h>

#include "core/di/Container.h"
#include "engine/TempFolder.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/assets/Addressables.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/frame/EngineClock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "gameplay/states/screens/ISoundEffects.h"
#include "gameplay/states/screens/IThemeMusic.h"
#include "gameplay/states/screens/IVibration.h"
#include "progression/levels/ThemeController.h"
#include "services/audio/AudioManager.h"
#include "services/audio/AudioPlayer.h"
#include "services/audio/SoundLibrary.h"
#include "services/audio/VibrationManager.h"
#include "support/PumpUntil.h"
#include "support/WavFile.h"

namespace twinspot {
namespace {

// The audio node built over a content folder that has the map theme and one effect, on the null device.
class AudioBuilderTest : public ::testing::Test {
protected:
    // Build comes last: the device is open, the files are in place and the container holds the
    // preferences and the asset store by then.
    AudioBuilderTest() {
        engine.GetAudio().Open(AudioSettings{.headless = true});
        Time::Clock().Reset();
        content.WriteFile("Sounds/menu-theme.wav", test_support::Wav(2.0));
        content.WriteFile("Sounds/diff-found.wav", test_support::Wav(0.2));
        container.BindInstance<PlayerPrefs>(prefs);
        container.BindInstance<Addressables>(store);
        root = stage.CreateRoot("Main");
        audio = AudioBuilder::Build(*root, container);
    }
    // The container lets go of its services while the audio engine is still open. The clock is
    // shared by the whole process and is reset for the next test.
    ~AudioBuilderTest() override {
        container.Dispose();
        engine.GetAudio().Close();
        Time::Clock().Reset();
    }

    // The queue is drained before the stage runs, so a load that has just finished can be used in
    // the same frame.
    void Step() {
        Time::Clock().BeginFrame(1.0 / 60.0);
        queue.Drain();
        stage.RunFrame();
    }

    // Idle players stay in the hierarchy, so the ones that are not sounding are filtered out.
    std::vector<AudioPlayer*> Playing() const {
        std::vector<AudioPlayer*> players;
        root->GetComponentsInChildren(players);
        std::erase_if(players, [](AudioPlayer* p) { return !p->IsPlaying(); });
        return players;
    }

    test::TempFolder content;
    test::TempFolder data;
    // Declared before store, which is constructed with it and delivers its loads through it.
    MainThreadQueue queue;
    std::shared_ptr<PlayerPrefs> prefs = std::make_shared<PlayerPrefs>(data.Path());
    std::shared_ptr<Addressables> store = std::make_shared<Addressables>(content.Path(), queue);
    Container container;
    EngineContext engine;
    Stage& stage = engine.GetStage();
    Node* root = nullptr;
    AudioBuilder::Audio audio;
};

TEST_F(AudioBuilderTest, TheServicesAreBoundAndTheSoundsArriveOnTheirChannels) {
    // The cast comes before the comparison because an interface base may sit at a different
    // address than the whole object.
    EXPECT_EQ(container.Resolve<ISoundEffects>().get(), static_cast<ISoundEffects*>(audio.manager));
    EXPECT_EQ(container.Resolve<IVibration>().get(), static_cast<IVibration*>(audio.vibration));
    EXPECT_EQ(container.Resolve<IThemeMusic>().get(), static_cast<IThemeMusic*>(audio.themes));
    const auto library = container.Resolve<SoundLibrary>();
    ASSERT_TRUE(test_support::PumpUntil(queue, [&] { return library->IsDone(); }));

    Step();
    ASSERT_NE(audio.themes->CurrentPlayer(), nullptr);
    EXPECT_EQ(audio.themes->CurrentPlayer()->Source()->Output()->Name(), AudioBuilder::MUSIC_CHANNEL);

    container.Resolve<ISoundEffects>()->PlayOnce("diff-found");
    // The content folder has no file of this name, so the request must add no player: two channels
    // are expected, not three.
    container.Resolve<ISoundEffects>()->PlayOnce("win");
    std::vector<std::string> channels;
    for (AudioPlayer* player : Playing()) {
        channels.push_back(player->Source()->Output()->Name());
    }
    // Playing returns players in hierarchy order, which is not under test, so the names are sorted
    // before comparing.
    std::sort(channels.begin(), channels.end());
    EXPECT_EQ(channels, (std::vector<std::string>{AudioBuilder::MUSIC_CHANNEL, AudioBuilder::SFX_CHANNEL}))
        << "the theme and the one effect that exists";
}

TEST_F(AudioBuilderTest, PreloadedSoundsAreThereWhenTheSceneStarts) {
    std::vector<AssetHandle> preloads;
    // Each preload is a function that starts a load on the given store. The handles are kept so
    // that the sounds stay loaded until the second scene has used them.
    for (const auto& preload : SoundLibrary::Preloads(engine.GetAudio())) {
        preloads.push_back(preload(*store));
    }
    ASSERT_TRUE(test_support::PumpUntil(queue, [&] {
        return std::all_of(preloads.begin(), preloads.end(), [](const AssetHandle& h) { return h->IsDone(); });
    }));
    // A new scene with its own container and library, sharing just the preferences and the store
    // with the first.
    Node* second = stage.CreateRoot("NextScene");
    Container next;
    next.BindInstance<PlayerPrefs>(prefs);
    next.BindInstance<Addressables>(store);
    const AudioBuilder::Audio built = AudioBuilder::Build(*second, next);
    EXPECT_TRUE(next.Resolve<SoundLibrary>()->IsDone()) << "every sound was already decoded";
    // The queue is not drained here, unlike in Step, so the music cannot depend on a load still on
    // its way.
    Time::Clock().BeginFrame(1.0 / 60.0);
    stage.RunFrame();
    ASSERT_NE(built.themes->CurrentPlayer(), nullptr) << "the map music starts on the first frame";
    // Each handle is given back once, after the last check that relies on the loaded sounds.
    for (const AssetHandle& handle : preloads) {
        store->Release(handle);
    }
}

} // namespace
} // namespace twinspot
