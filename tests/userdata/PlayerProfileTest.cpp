/*
 * Exercises a player profile against real files: load, change through Data(), save, then check the
 * file, the log and the counters. A change raises a dirty signal and marks the record; SaveIfDirty
 * then writes it, standing in for the end of a frame, while Save writes even an unchanged record.
 * The fixture shares its folder, container, config and the counters writes and dirtySignals, and
 * services a test needs are bound before MakeProfile. Destroying a profile also writes pending
 * changes, which several tests use instead of a save call. Files are often read back through a
 * separate PlayerData, so the profile's own memory cannot hide a bad write.
 */
#include "userdata/PlayerProfile.h"

#include <gtest/gtest.h>

#include "../engine/FailingWrites.h"
#include "ProfileFixture.h"
#include "RecordFixtures.h"
#include "core/log/Log.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "engine/app/Application.h"
#include "userdata/data/PlayerDataSerializer.h"

namespace twinspot {
namespace {

using testing::FillEveryField;
using testing::Golden;
using testing::ReadText;

using PlayerProfileTest = testing::ProfileFixture;

TEST_F(PlayerProfileTest, NewAndFullRecordsWriteTheGoldenFiles) {
    auto profile = MakeProfile();
    profile->Load();
    EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "a missing file alone writes nothing";
    EXPECT_EQ(writes, 0);
    // Save writes although nothing has changed since the load; SaveIfDirty would leave the file
    // missing here.
    profile->Save();
    EXPECT_EQ(ReadText(SaveFile()), Golden("new_record.save.data"));

    FillEveryField(profile->Data());
    profile->SaveIfDirty();
    EXPECT_EQ(ReadText(SaveFile()), Golden("full_record.save.data"));
}

TEST_F(PlayerProfileTest, RoundTripThroughTheFile) {
    auto writer = MakeProfile();
    writer->Load();
    FillEveryField(writer->Data());
    writer->SaveIfDirty();
    const std::string written = ReadText(SaveFile());
    writer.reset();

    // Filling the record raised signals of its own; clearing the count leaves only what the second
    // load might raise.
    dirtySignals = 0;
    auto reader = MakeProfile();
    reader->Load();
    EXPECT_EQ(dirtySignals, 0) << "reading raises no signal";
    EXPECT_FALSE(reader->IsStartProfilePending());
    const PlayerData& data = reader->Data();
    EXPECT_EQ(PlayerDataSerializer::ToJson(data), written);
    EXPECT_EQ(data.PlayerTutorial.State(), TutorialState::MetaNextLevel);
    EXPECT_TRUE(data.UsedPictures.Contains("Diff_27"));
    EXPECT_EQ(data.PlayerResources.LoadResourceValue("Rating", 0.0f), 1234.5f);

    // The loaded record is wired: a change marks it dirty and the end of the frame writes it.
    EXPECT_FALSE(reader->IsDirty());
    reader->Data().PlayerProgress.SetLastLevelId(15);
    EXPECT_EQ(dirtySignals, 1);
    EXPECT_TRUE(reader->IsDirty());
    reader->SaveIfDirty();
    EXPECT_FALSE(reader->IsDirty());
    // A bare PlayerData reads the file without a profile. Initialize is not called because only a
    // plain value is looked at; tests that look entries up by id call it first.
    PlayerData again;
    ASSERT_TRUE(again.Load(SaveFile()).Loaded());
    EXPECT_EQ(again.PlayerProgress.LastLevelId(), 15);
}

TEST_F(PlayerProfileTest, AnotherVersionFinishesTheTutorialAndKeepsEverythingElse) {
    {
        // This profile lives only in this block. No line saves it: its destruction writes the
        // changed record, stamped 0.9.0, with the tutorial still at AimTip and not at Finish.
        auto old = MakeProfile("0.9.0");
        old->Load();
        FillEveryField(old->Data());
        old->Data().PlayerTutorial.SetState(TutorialState::AimTip);
    }
    // The text is taken while the file still carries 0.9.0. The Save further down stamps 1.0.0,
    // after which the search for the old version would find nothing.
    std::string missingVersion = ReadText(SaveFile());
    dirtySignals = 0;
    auto profile = MakeProfile("1.0.0");
    profile->Load();
    EXPECT_EQ(profile->Data().PlayerTutorial.State(), TutorialState::Finish);
    EXPECT_EQ(dirtySignals, 0);
    EXPECT_EQ(profile->Data().Version, "0.9.0") << "the version is stamped by the next save";
    EXPECT_EQ(profile->Data().PlayerProgress.LastLevelId(), 14);
    EXPECT_EQ(profile->Data().PlayerInfo.Avatar(), 4);
    EXPECT_EQ(profile->Data().UsedPictures.List().size(), 2u);
    profile->Save();
    PlayerData saved;
    ASSERT_TRUE(saved.Load(SaveFile()).Loaded());
    EXPECT_EQ(saved.Version, "1.0.0");
    EXPECT_EQ(saved.PlayerTutorial.State(), TutorialState::Finish);

    // A file without any version counts as another version too.
    missingVersion.replace(missingVersion.find("\"0.9.0\""), 7, "null");
    // The replaced text is 7 characters, five for the version and two quotes, so the whole JSON
    // string has become a bare null.
    folder.WriteFile("save.data", missingVersion);
    auto unversioned = MakeProfile("1.0.0");
    unversioned->Load();
    EXPECT_EQ(unversioned->Data().PlayerTutorial.State(), TutorialState::Finish);
}

TEST_F(PlayerProfileTest, UnreadableFilesAreKeptAsCorruptAndAFreshRecordStarts) {
    // These include JSON that is cut off, an array where an object is expected, and bytes that are
    // no text. The third case states its length, 11, because a plain literal would end at its
    // leading zero byte.
    const std::string cases[] = {
        "{\"Version\":\"1.0.0\",\"PlayerProgress\":{\"LastLevelId\":",
        "[{\"Version\":\"1.0.0\"}]",
        std::string("\0\xFF\xFE garbage", 11),
        "",
    };
    for (const auto& text : cases) {
        folder.WriteFile("save.data", text);
        ScopedLogCapture capture;
        auto profile = MakeProfile();
        profile->Load();
        EXPECT_EQ(profile->Data().PlayerProgress.LastLevelId(), -1);
        EXPECT_EQ(profile->Data().PlayerTutorial.State(), TutorialState::Core);
        EXPECT_TRUE(profile->IsStartProfilePending());
        // An unreadable file is moved, not copied, so the original name is free again. A file with
        // only a damaged member is treated differently and stays in place.
        EXPECT_FALSE(std::filesystem::exists(SaveFile()));
        EXPECT_EQ(ReadText(folder.Path() / "save.data.corrupt"), text);
        EXPECT_TRUE(capture.Contains("save.data cannot be read")) << text;
        EXPECT_TRUE(capture.Contains("kept as save.data.corrupt")) << text;

        // The next save writes a fresh file beside the kept one.
        profile->Data().PlayerInfo.SetAvatar(2);
        profile->SaveIfDirty();
        PlayerData saved;
        EXPECT_TRUE(saved.Load(SaveFile()).Loaded());
        EXPECT_EQ(ReadText(folder.Path() / "save.data.corrupt"), text);
        // Both files go before the next case: a kept copy left behind would push the next one to
        // save.data.corrupt.2 and fail the name check. The profile is clean after SaveIfDirty, so
        // its end at the brace does not bring the file back.
        std::filesystem::remove(SaveFile());
        std::filesystem::remove(folder.Path() / "save.data.corrupt");
    }
}

// Each damaged file keeps its own name: a second damage never overwrites the first kept copy.
TEST_F(PlayerProfileTest, EveryDamagedFileIsKeptUnderItsOwnName) {
    const std::string damages[] = {"{\"PlayerProgress\":", "not json", std::string("\0\x01", 2)};
    for (const auto& damage : damages) {
        folder.WriteFile("save.data", damage);
        auto profile = MakeProfile();
        profile->Load();
        profile->Data().PlayerInfo.SetAvatar(1);
        profile->SaveIfDirty();
    }
    EXPECT_EQ(ReadText(folder.Path() / "save.data.corrupt"), damages[0]);
    EXPECT_EQ(ReadText(folder.Path() / "save.data.corrupt.2"), damages[1]);
    EXPECT_EQ(ReadText(folder.Path() / "save.data.corrupt.3"), damages[2]);
}

// A record with a damaged member is read: the player keeps his progress, the member its default, the log
// names what was wrong, and the file as it was is kept aside.
TEST_F(PlayerProfileTest, ADamagedMemberIsLoggedDefaultedAndItsFileKeptAside) {
    // CurrentAttempt is text where a number belongs, and -1e308 is valid JSON but far beyond a
    // float, whose limit is about 3.4e38. LastLevelId and Aim are sound and show that the rest
    // survives.
    const std::string text =
        R"({"Version":"1.0.0","PlayerProgress":{"LastLevelId":12,"CurrentAttempt":"two"},)"
        R"("PlayerResources":{"_resourcesList":[{"Type":"Soft","Value":-1e308},{"Type":"Aim","Value":4.0}]},)"
        R"("PlayerTutorial":{"State":11}})";
    folder.WriteFile("save.data", text);
    ScopedLogCapture capture;
    auto profile = MakeProfile();
    profile->Load();
    EXPECT_EQ(profile->Data().PlayerProgress.LastLevelId(), 12);
    EXPECT_EQ(profile->Data().PlayerProgress.CurrentAttempt(), 0);
    // The odd fallback -7 is the proof: it comes back when Soft has no usable entry. A fallback of
    // 0 would look the same as a bad value replaced by 0.
    EXPECT_EQ(profile->Data().PlayerResources.LoadResourceValue("Soft", -7.0f), -7.0f);
    EXPECT_EQ(profile->Data().PlayerResources.LoadResourceValue("Aim", 0.0f), 4.0f);
    EXPECT_EQ(profile->Data().PlayerTutorial.State(), TutorialState::Finish);
    EXPECT_FALSE(profile->IsStartProfilePending()) << "not a fresh record";
    EXPECT_TRUE(capture.Contains("CurrentAttempt")) << "each damaged member is logged";
    EXPECT_TRUE(capture.Contains("Value of Soft"));
    EXPECT_TRUE(capture.Contains("State"));
    EXPECT_TRUE(capture.Contains("kept as save.data.corrupt"));
    // Here the file is copied: both names hold the same text until the next save, unlike a file
    // that cannot be read at all, which loses its original name.
    EXPECT_EQ(ReadText(folder.Path() / "save.data.corrupt"), text);
    EXPECT_EQ(ReadText(SaveFile()), text) << "the file itself waits for the next save";

    profile->Data().PlayerInfo.SetAvatar(2);
    profile->SaveIfDirty();
    // Narrowing -1e308 to a float could give minus infinity, so that word in the file would mean
    // the damaged value had slipped into the record.
    EXPECT_EQ(ReadText(SaveFile()).find("\"-Infinity\""), std::string::npos) << "no damage is written back";
    PlayerData saved;
    const PlayerDataLoad again = saved.Load(SaveFile());
    EXPECT_TRUE(again.Loaded());
    EXPECT_TRUE(again.problems.empty()) << "the rewritten record is whole";
}

TEST_F(PlayerProfileTest, AnOversizedFileIsNotReadButKeptAsideWithAClearMessage) {
    folder.WriteFile("save.data", "{}");
    // resize_file fills up with zero bytes, which gives a file one byte over the limit without
    // building 16 MiB in memory.
    std::filesystem::resize_file(SaveFile(), PlayerData::MAX_FILE_BYTES + 1);
    ScopedLogCapture capture;
    auto profile = MakeProfile();
    profile->Load();
    EXPECT_TRUE(profile->IsStartProfilePending()) << "a fresh record";
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "save.data.corrupt"), PlayerData::MAX_FILE_BYTES + 1);
    EXPECT_TRUE(capture.Contains("more than the 16777216 it may have")) << "says why";
    EXPECT_TRUE(capture.Contains("kept as save.data.corrupt"));
}

TEST_F(PlayerProfileTest, SavedIsRaisedAfterEverySuccessfulWriteOnly) {
    auto profile = MakeProfile();
    profile->Load();
    int saved = 0;
    // The handler reads the file while the signal is being raised, so it fails if Saved comes
    // before the new file is in place. The avatar check also catches an old file that still loads.
    auto connection = profile->Saved().Add([&] {
        ++saved;
        PlayerData onDisk;
        EXPECT_TRUE(onDisk.Load(SaveFile()).Loaded());
        EXPECT_EQ(onDisk.PlayerInfo.Avatar(), profile->Data().PlayerInfo.Avatar()) << "already on disk";
    });
    profile->Data().PlayerInfo.SetAvatar(3);
    profile->SaveIfDirty();
    EXPECT_EQ(saved, 1);
    profile->SaveIfDirty();
    EXPECT_EQ(saved, 1) << "nothing written";
    {
        test::FailingWrites failing;
        profile->Data().PlayerInfo.SetCurrentName(std::string(4096, 'n'));
        profile->SaveIfDirty();
    }
    EXPECT_EQ(saved, 1) << "a failed write is no save";
}

TEST_F(PlayerProfileTest, StartProfileWaitsForTheConfigurationThenSetsTheCurrencies) {
    // The registry is bound before the profile is made and loaded, because the load itself hands
    // the currencies their balances and defaults.
    auto currencies = std::make_shared<CurrencyManager>(CreateGameCurrencies());
    container.BindInstance<CurrencyManager, ICurrencyRegistry>(currencies);
    // Gems is not among the game's currencies, and Energy is given the amount it already holds by
    // default; neither may raise a dirty signal.
    config->StartProfile.Resources = {{"Soft", 250.0f}, {"Energy", 10.0f}, {"Aim", 2.0f}, {"Gems", 5.0f}};

    auto profile = MakeProfile();
    profile->Load();
    // The registry loaded its defaults into the fresh record: Energy's default 10 differs from 0.
    EXPECT_EQ(currencies->GetCurrency("Energy")->Amount(), 10.0f);
    Frames(3);
    EXPECT_TRUE(profile->IsStartProfilePending());
    EXPECT_EQ(currencies->GetCurrency("Soft")->Amount(), 0.0f);

    ScopedLogCapture capture;
    const int before = dirtySignals;
    config->DataLoaded = true;
    Frames(2);
    EXPECT_FALSE(profile->IsStartProfilePending());
    EXPECT_EQ(currencies->GetCurrency("Soft")->Amount(), 250.0f);
    EXPECT_EQ(currencies->GetCurrency("Aim")->Amount(), 2.0f);
    // Soft and Aim changed (one dirty signal each); Energy already held 10; the unknown id is logged and
    // skipped.
    EXPECT_EQ(dirtySignals - before, 2);
    EXPECT_TRUE(capture.Contains("[CurrencyManager] Currency of type 'Gems' not found."));
    // The default written at the load and the start balances go out in one write.
    EXPECT_EQ(writes, 0);
    profile->SaveIfDirty();
    EXPECT_EQ(writes, 1);

    PlayerData saved;
    ASSERT_TRUE(saved.Load(SaveFile()).Loaded());
    // Lookups by id go through a map over the list just read, so Initialize comes first.
    saved.Initialize();
    EXPECT_EQ(saved.PlayerResources.LoadResourceValue("Soft", 0.0f), 250.0f);
    // Energy comes first because its default was stored during the load, before Soft and Aim got
    // their start balances. Gems leaves no entry, which makes three.
    ASSERT_EQ(saved.PlayerResources.List().size(), 3u);
    EXPECT_EQ(saved.PlayerResources.List()[0].Type, "Energy");
}

TEST_F(PlayerProfileTest, ResetEmptiesTheRecordInPlaceAndDisposeStopsTheRoutine) {
    auto currencies = std::make_shared<CurrencyManager>(CreateGameCurrencies());
    container.BindInstance<CurrencyManager, ICurrencyRegistry>(currencies);
    config->StartProfile.Resources = {{"Soft", 100.0f}};
    auto profile = MakeProfile();
    profile->Load();
    profile->Data().PlayerProgress.SetLastLevelId(30);
    // The reference is taken before the reset on purpose: Reset has to empty the sub-records where
    // they are, as building new ones would leave such references dangling or stale.
    PlayerProgressData& cached = profile->Data().PlayerProgress;

    PlayerInfoData& cachedInfo = profile->Data().PlayerInfo;
    int resets = 0;
    const Connection onReset = profile->RecordReset().Add([&resets] { ++resets; });

    profile->Reset();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(profile->Data().PlayerProgress.LastLevelId(), -1);
    EXPECT_EQ(&cached, &profile->Data().PlayerProgress) << "a held sub-record is the live one after a reset";
    EXPECT_EQ(cached.LastLevelId(), -1);
    EXPECT_EQ(profile->Data().PlayerTutorial.State(), TutorialState::Core);
    EXPECT_TRUE(profile->IsStartProfilePending());
    EXPECT_TRUE(profile->IsDirty()) << "the emptied record reaches the file without waiting for a change";

    // A change made through a sub-record held from before the reset is saved.
    cachedInfo.SetCurrentName("Held");
    profile->SaveIfDirty();
    PlayerData saved;
    ASSERT_TRUE(saved.Load(SaveFile()).Loaded());
    EXPECT_EQ(saved.PlayerInfo.CurrentName(), "Held");
    EXPECT_EQ(saved.PlayerProgress.LastLevelId(), -1);

    profile->Dispose();
    profile->Dispose();
    EXPECT_TRUE(profile->IsDisposed());
    // The start routine has been waiting since the reset. With the configuration now loaded it
    // would set Soft to 100 in the next frames if Dispose had not stopped it.
    config->DataLoaded = true;
    const int before = dirtySignals;
    Frames(3);
    EXPECT_EQ(currencies->GetCurrency("Soft")->Amount(), 0.0f);
    EXPECT_EQ(dirtySignals, before);
}

TEST_F(PlayerProfileTest, FolderThatCannotHoldFilesLogsTheReasonAndKeepsTheRecord) {
    // The folder's parent is a regular file: no one, root included, can create a file there.
    folder.WriteFile("plain-file", "x");
    // MakeProfile is bypassed to point the settings at another folder, so the steps are spelled
    // out here: inject, initialize, then load.
    auto profile = std::make_unique<PlayerProfile>(PlayerProfileSettings{folder.Path() / "plain-file" / "data", VERSION});
    container.Inject(*profile);
    profile->Initialize(container, *bus);
    profile->Load();

    ScopedLogCapture capture;
    profile->Data().PlayerProgress.SetLastLevelId(3);
    profile->SaveIfDirty();
    EXPECT_EQ(profile->Data().PlayerProgress.LastLevelId(), 3);
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("[PlayerProfile] Could not save save.data: cannot create a temporary file in"));
    EXPECT_TRUE(capture.Contains("Not a directory"));
}

TEST_F(PlayerProfileTest, FullDiskKeepsTheOldFileIntactAndTheRecordInMemory) {
    auto profile = MakeProfile();
    profile->Load();
    FillEveryField(profile->Data());
    profile->SaveIfDirty();
    const std::string before = ReadText(SaveFile());

    ScopedLogCapture capture;
    {
        test::FailingWrites diskFull;
        profile->Data().UsedPictures.Add("Diff_100", 6, DateTime::UtcFromCivil(2026, 12, 23));
        profile->SaveIfDirty();
    }
    // The new text goes to a temporary file first, so a write that fails leaves save.data
    // untouched.
    EXPECT_EQ(ReadText(SaveFile()), before);
    EXPECT_TRUE(profile->Data().UsedPictures.Contains("Diff_100"));
    EXPECT_TRUE(capture.Contains("[PlayerProfile] Could not save save.data: cannot write"));
    EXPECT_TRUE(capture.Contains("File too large"));
    EXPECT_EQ(folder.EntryCount(), 1u) << "no temporary file is left behind";

    // A failed write is not repeated every frame; once there is room again the next change writes
    // everything, the earlier change included.
    const int failed = writes;
    // The profile does not retry by itself: without a new change the count stays where the failed
    // attempt left it.
    profile->SaveIfDirty();
    EXPECT_EQ(writes, failed);
    profile->Data().PlayerInfo.SetAvatar(9);
    profile->SaveIfDirty();
    PlayerData saved;
    ASSERT_TRUE(saved.Load(SaveFile()).Loaded());
    saved.Initialize();
    EXPECT_TRUE(saved.UsedPictures.Contains("Diff_100"));
    EXPECT_EQ(saved.PlayerInfo.Avatar(), 9);
}

TEST_F(PlayerProfileTest, ABurstOfChangesInOneFrameIsWrittenOnce) {
    auto currencies = std::make_shared<CurrencyManager>(CreateGameCurrencies());
    container.BindInstance<CurrencyManager, ICurrencyRegistry>(currencies);
    auto profile = MakeProfile();
    profile->Load();
    // With the registry bound, the load stores currency defaults and leaves the record dirty. They
    // are written now and both counters cleared, so the numbers below belong to the burst alone.
    profile->SaveIfDirty();
    writes = 0;
    dirtySignals = 0;

    // One frame: six balances, then a completed level and its reward.
    for (const char* id : {"Soft", "Energy", "Aim", "Compass", "Zoom", "Rating"}) {
        currencies->GetCurrency(id)->Set(42.0f);
    }
    profile->Data().PlayerProgress.SetLastLevelId(8);
    currencies->GetCurrency("Soft")->Earn(25.0f);
    // Six balances, one level and one reward make 6 + 1 + 1 = 8 signals. The reward takes Soft
    // from 42 to 67, so it counts as a second change of the same entry.
    EXPECT_EQ(dirtySignals, 8) << "every change is still announced";
    EXPECT_EQ(writes, 0) << "nothing is written before the end of the frame";
    profile->SaveIfDirty();
    EXPECT_EQ(writes, 1);

    PlayerData saved;
    ASSERT_TRUE(saved.Load(SaveFile()).Loaded());
    saved.Initialize();
    EXPECT_EQ(saved.PlayerProgress.LastLevelId(), 8);
    EXPECT_EQ(saved.PlayerResources.LoadResourceValue("Soft", 0.0f), 67.0f) << "the reward lands with the level";
    EXPECT_EQ(saved.PlayerResources.LoadResourceValue("Rating", 0.0f), 42.0f);

    // Frames without a change write nothing.
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        profile->SaveIfDirty();
    }
    EXPECT_EQ(writes, 1);
}

TEST_F(PlayerProfileTest, PauseQuitAndDisposeWriteADirtyRecordOnly) {
    const auto appFolder = folder.Path() / "app";
    std::filesystem::create_directories(appFolder);
    // The application is bound before the profile exists, so that the profile can find it in the
    // container and listen for pause and quit.
    auto application = std::make_shared<Application>(ApplicationSettings{VERSION, appFolder, true});
    container.BindInstance<Application>(application);

    auto profile = MakeProfile();
    profile->Load();
    application->Pause();
    EXPECT_EQ(writes, 0) << "nothing changed, nothing is written";
    application->Resume();

    profile->Data().PlayerInfo.SetAvatar(3);
    application->Pause();
    EXPECT_EQ(writes, 1);
    application->Resume();
    application->Pause();
    EXPECT_EQ(writes, 1);
    application->Resume();

    // Disposing writes what is left and stops listening to the application.
    profile->Data().PlayerInfo.SetAvatar(5);
    profile.reset();
    EXPECT_EQ(writes, 2);
    // The profile is gone; a listener left behind would be called on a destroyed object here.
    application->Pause();
    application->Resume();
    EXPECT_EQ(writes, 2);

    auto next = MakeProfile();
    next->Load();
    EXPECT_EQ(next->Data().PlayerInfo.Avatar(), 5);
    next->Data().PlayerInfo.SetAvatar(6);
    application->Quit();
    EXPECT_EQ(writes, 3);
    PlayerData saved;
    ASSERT_TRUE(saved.Load(SaveFile()).Loaded());
    EXPECT_EQ(saved.PlayerInfo.Avatar(), 6);
    next.reset();
    EXPECT_EQ(writes, 3) << "the quit wrote everything";
}

TEST_F(PlayerProfileTest, LoadFillsTheSameSubRecordsInPlace) {
    {
        auto writer = MakeProfile();
        writer->Load();
        FillEveryField(writer->Data());
    }
    auto profile = MakeProfile();
    // Both references are taken before Load. If Load swapped in new sub-records, they would no
    // longer lead to the live data.
    const PlayerInfoData& cachedInfo = profile->Data().PlayerInfo;
    PlayerResourcesData& cachedResources = profile->Data().PlayerResources;
    profile->Load();
    EXPECT_EQ(&profile->Data().PlayerInfo, &cachedInfo);
    EXPECT_EQ(cachedInfo.Avatar(), 4);
    EXPECT_EQ(cachedResources.LoadResourceValue("Rating", 0.0f), 1234.5f);
    EXPECT_FALSE(profile->IsDirty()) << "reading is not a change";

    // A part cached before the load is wired like the rest of the record.
    cachedResources.SaveResourceValue("Soft", 1.0f);
    EXPECT_TRUE(profile->IsDirty());
}

} // namespace
} // namespace twinspot
