/*
 * Builds a small picture catalogue on disk and runs the real profile and pictures database over
 * it. SetUp declares the signals and binds the configuration, and a test then calls Load with one
 * entry per picture. Load writes the descriptions, stores which images count as cached, restarts
 * the asset manager so that it reads this, and waits for the database. Tests look at the outcome
 * through Filed, which counts the pictures under one key.
 */
#pragma once

#include <string>
#include <vector>

#include "assets/AssetsFixture.h"
#include "configs/RemoteConfigController.h"
#include "core/signals/SignalBus.h"
#include "gameplay/database/PicturesDatabase.h"
#include "gameplay/pictures/PictureData.h"
#include "userdata/PlayerProfile.h"
#include "userdata/signals/PlayerProfileDirtySignal.h"
#include "userdata/signals/UsedPictureAddedSignal.h"
#include "userdata/signals/UsedPictureRemovedSignal.h"

namespace twinspot::test {

// How a catalogue picture starts out.
struct CataloguePicture {
    int differences = 5;
    bool easy = false;
    bool cached = false; // both images loaded in an earlier run
    bool used = false; // in the player's used pictures
};

// A pictures database over picture descriptions written into the content folder.
class CatalogueFixture : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        bus = std::make_shared<SignalBus>();
        // All three signals are declared and the bus is bound before Load creates the profile and
        // the database, which subscribe to it.
        bus->Declare<UsedPictureAddedSignal>();
        bus->Declare<UsedPictureRemovedSignal>();
        bus->Declare<PlayerProfileDirtySignal>();
        container.BindInstance<SignalBus>(bus);
        config = std::make_shared<RemoteConfigController>();
        // Marks the configuration as already loaded, so nothing waits for a remote answer.
        config->DataLoaded = true;
        container.BindInstance<RemoteConfigController, IStartProfileSource>(config);
        container.BindInstance<AssetsManager, IAssetsManager>(manager);
    }

    void TearDown() override {
        // Before the container lets go of the bus they are subscribed to.
        if (database) {
            // The database goes before the profile it was built over. Either can be missing when a
            // test never called Load or stopped early.
            database->Dispose();
        }
        if (profile) {
            profile->Dispose();
        }
        AssetsFixture::TearDown();
    }

    // The number of differences is the number of entries in Points: 2 gives the entries numbered 0
    // and 1, separated by one comma.
    static std::string Description(const std::string& id, int differences, bool easy) {
        std::string points;
        for (int d = 0; d < differences; ++d) {
            points += (d ? "," : "") + std::string("{\"Number\":") + std::to_string(d) + "}";
        }
        return "{\"Id\":\"" + id + "\",\"Image1Path\":\"a\",\"Image2Path\":\"b\",\"Easy\":" + (easy ? "true" : "false") +
               ",\"Points\":[" + points + "]}";
    }

    // Writes the pictures Diff_1, Diff_2, ... and loads the database over them.
    void Load(const std::vector<CataloguePicture>& pictures) {
        std::string cached;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            // Picture numbers start at 1 while the list starts at 0, so the first entry becomes
            // Diff_1.
            const int number = static_cast<int>(i) + 1;
            PictureData picture;
            picture.Id = PictureIdForNumber(number);
            picture.Image1Path = "a";
            picture.Image2Path = "b";
            WriteText(PictureDescriptionAddress(picture.Id), Description(picture.Id, pictures[i].differences, pictures[i].easy));
            config->PictureLibrary.pictures.push_back(number);
            if (pictures[i].cached) {
                // A picture counts as downloaded only with both images known, so both addresses
                // are added, in the format the asset manager stores.
                cached += (cached.empty() ? "" : "|") + picture.GetImage1FullPath() + "|" + picture.GetImage2FullPath();
            }
        }
        // Has to come before MakeStore, which saves the preferences and creates the manager that
        // reads this text.
        prefs->SetString(AssetsManager::CachedAssetsKey, cached);
        MakeStore();
        // MakeStore replaces the manager without binding it. Bound here, the new one reaches the
        // database; otherwise the container would still hand out the disposed manager from SetUp.
        container.BindInstance<AssetsManager, IAssetsManager>(manager);
        StartDatabase();
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            if (pictures[i].used) {
                // Needs the profile that StartDatabase has just created. The database is already
                // running by then and has to take these additions into account while it loads.
                profile->Data().UsedPictures.Add(PictureIdForNumber(static_cast<int>(i) + 1), pictures[i].differences,
                                                 DateTime());
            }
        }
        // A failure here ends only Load, not the test that called it.
        ASSERT_TRUE(RunUntil([&] { return database->IsReady(); })) << "the catalogue never loaded";
    }

    // A player profile and the database over it; the database loads the profile and starts loading.
    void StartDatabase() {
        profile = std::make_shared<PlayerProfile>(PlayerProfileSettings{folder.Path() / "data", "1.0"});
        container.Inject(*profile);
        container.BindInstance<PlayerProfile>(profile);
        database = std::make_shared<PicturesDatabase>();
        container.Inject(*database);
        // Comes last, since the database needs its injected services and the bound profile to
        // start loading.
        database->Initialize();
    }

    std::size_t Filed(int differences, bool easy, bool used, PictureLoadingStatus status) const {
        return database->GetPictures(PictureKey(differences, easy, used, status)).size();
    }

    std::shared_ptr<SignalBus> bus;
    std::shared_ptr<RemoteConfigController> config;
    std::shared_ptr<PlayerProfile> profile;
    std::shared_ptr<PicturesDatabase> database;
};

} // namespace twinspot::test
