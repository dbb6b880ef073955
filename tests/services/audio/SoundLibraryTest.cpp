/*
 * Loads the game's sounds from a temporary content folder into the manager's table and checks what
 * can be played afterwards. The loads finish through the main-thread queue, so a test must pump or
 * drain it before an answer can arrive. The library itself may go away before or after its loads
 * finish, and both cases are covered.
 */
#include "services/audio/SoundLibrary.h"

#include "engine/app/MainThreadQueue.h"
#include "engine/assets/Addressables.h"
#include "services/audio/AudioFixture.h"
#include "support/PumpUntil.h"
#include "support/WavFile.h"

namespace twinspot {
namespace {

// A content folder with two good sounds and a broken one; the rest of the game's sounds are missing.
class SoundLibraryTest : public testing::AudioFixture {
protected:
    SoundLibraryTest() {
        content.WriteFile("Sounds/tick.wav", test_support::Wav(0.25));
        content.WriteFile("Sounds/menu-theme.wav", test_support::Wav(1.5));
        // The file exists but cannot be decoded, a different failure from a missing file.
        content.WriteFile("Sounds/win.wav", "RIFF but no sound");
        Start({});
    }

    test::TempFolder content;
    MainThreadQueue queue;
    Addressables store{content.Path(), queue};
};

TEST_F(SoundLibraryTest, TheSoundsThatArriveJoinTheTableAndMissingOrBrokenOnesPlayNothing) {
    {
        SoundLibrary library;
        library.Load(store, *manager);
        ASSERT_TRUE(test_support::PumpUntil(queue, [&] { return library.IsDone(); }));
    }
    AudioPlayer* theme = manager->TryGetSoundManaged("menu-theme");
    ASSERT_NE(theme, nullptr);
    EXPECT_NEAR(theme->AudioLen(), 1.5, 1e-3) << "the clip outlives the library's loads";
    // Giving the theme player back leaves just the "tick" one-shot to be counted below.
    theme->Delete(0.0f);

    manager->PlayOnce("tick");
    EXPECT_EQ(PlayingPlayers().size(), 1u);
    for (const char* id : {"win", "OpenClick", "gameplay-theme"}) {
        SCOPED_TRACE(id);
        manager->PlayOnce(id);
        // The one player is still "tick" from above; no frame runs, so it does not end.
        EXPECT_EQ(PlayingPlayers().size(), 1u);
        EXPECT_EQ(manager->TryGetSoundManaged(id), nullptr);
    }
}

TEST_F(SoundLibraryTest, ALibraryGoneBeforeItsSoundsArriveLeavesTheManagerAlone) {
    {
        SoundLibrary library;
        library.Load(store, *manager);
    }
    // There is no condition to wait for, as nothing should happen, so the queue is drained a fixed
    // number of times to give late answers their chance.
    for (int i = 0; i < 50; ++i) {
        queue.Drain();
    }
    EXPECT_EQ(store.LiveCount(), 0u);
    EXPECT_EQ(manager->TryGetSoundManaged("tick"), nullptr);
}

} // namespace
} // namespace twinspot
