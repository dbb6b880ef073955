/*
 * Tests the service that keeps a set number of unused pictures downloaded for each difference
 * count. Start builds a catalogue, sets the wanted number and runs one frame, after which the
 * service has moved the pictures it needs from None to Downloading. The tests then run frames
 * until nothing is downloading and count the pictures filed under each status. A second group
 * writes real image files and also watches the store, to tell what is on the device from what is
 * held in memory.
 */
#include <gtest/gtest.h>

#include "assets/BackgroundLoadingService.h"
#include "assets/CatalogueFixture.h"
#include "engine/render/Sprite.h"

#include <algorithm>

namespace twinspot::test {
namespace {

using Status = PictureLoadingStatus;

class Preloader : public CatalogueFixture {
protected:
    // The service works on the database and the profile, so it is disposed before the base class
    // disposes those. Start may not have run, hence the check.
    void TearDown() override {
        if (service) {
            service->Dispose();
        }
        CatalogueFixture::TearDown();
    }

    // `downloaded` cached and `waiting` uncached pictures of 7 differences, then the service, which
    // keeps `count` of them ready.
    void Start(int downloaded, int waiting, int count) {
        std::vector<CataloguePicture> pictures;
        for (int i = 0; i < downloaded; ++i) {
            pictures.push_back({.differences = 7, .cached = true});
        }
        for (int i = 0; i < waiting; ++i) {
            pictures.push_back({.differences = 7});
        }
        pictures.push_back({.differences = 7, .easy = true}); // easy pictures are never fetched
        // Each item pairs a difference count with the number of pictures to keep ready. The
        // catalogue has no pictures with 5 differences, so that entry can never be filled.
        config->BackgroundLoadingConfig.items = {{5, 2}, {7, count}};
        Load(pictures);
        // Bound before the service is injected, which receives the database as its picture stock.
        container.BindInstance<PicturesDatabase, IPictureStock>(database);
        service = std::make_shared<BackgroundLoadingService>();
        container.Inject(*service);
        service->Initialize();
        Frame(); // the start-up wait sees the configuration and the database ready
    }

    // Counts only pictures with 7 differences that are neither easy nor used, so a picture leaves
    // every one of these counts once it is played.
    std::size_t Stock(Status status) const { return Filed(7, false, false, status); }

    std::shared_ptr<BackgroundLoadingService> service;
};

struct FillCase {
    const char* what;
    int downloaded, waiting, count;
    std::size_t downloading; // started by the fill step at start-up
};

class FillStep : public Preloader, public ::testing::WithParamInterface<FillCase> {};

// The number started is what is missing from the wanted count, limited by what is waiting. With 2
// ready, 5 wanted and 10 waiting, 5 - 2 = 3 start and 7 stay at None. No image files are written
// here, and the pictures still end as Downloaded.
TEST_P(FillStep, TopsUpTheStockFromTheFirstWaitingPictures) {
    const FillCase& c = GetParam();
    Start(c.downloaded, c.waiting, c.count);
    EXPECT_EQ(Stock(Status::Downloading), c.downloading);
    EXPECT_EQ(Stock(Status::None), static_cast<std::size_t>(c.waiting) - c.downloading);
    ASSERT_TRUE(RunUntil([&] { return Stock(Status::Downloading) == 0; }));
    EXPECT_EQ(Stock(Status::Downloaded), static_cast<std::size_t>(c.downloaded) + c.downloading);
    // The catalogue's single easy picture was marked as cached, so it is filed as Downloaded from
    // the start.
    EXPECT_EQ(Filed(7, true, false, Status::Downloaded), 1u) << "the easy picture stays as it is";
}

INSTANTIATE_TEST_SUITE_P(Preloader, FillStep,
                         ::testing::Values(FillCase{"two ready of five: three of ten start", 2, 10, 5, 3},
                                           FillCase{"five ready: nothing starts", 5, 4, 5, 0},
                                           FillCase{"nothing waiting: nothing starts", 1, 0, 5, 0},
                                           FillCase{"fewer waiting than missing: all of them", 0, 2, 5, 2}),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(Preloader, DownloadingPicturesDoNotCountAsReady) {
    Start(5, 6, 5);
    PictureData& waiting = *database->GetPictures(PictureKey(7, false, false, Status::None)).front();
    // Moves a waiting picture to Downloading by hand. The database files pictures by key, so the
    // old key has to be given along with the new one.
    database->UpdatePicture(waiting, PictureKey(7, false, false, Status::None), PictureKey(7, false, false, Status::Downloading));
    service->TryFillLoadingQueue(7);
    EXPECT_EQ(Stock(Status::Downloading), 1u) << "five ready: nothing more starts, whatever is downloading";
    // Per difference count, the text gives the number of pictures ready: none with 5 differences
    // and five with 7, leaving out the one that is downloading.
    EXPECT_EQ(service->GetCurrentStatus(), "Pictures cache status: [5,0] [7,5] ");
}

TEST_F(Preloader, UsingAPictureRefillsItsDifferenceCount) {
    Start(3, 4, 3);
    EXPECT_EQ(Stock(Status::Downloading), 0u);
    // Copied before the picture is used, because the refill takes this picture out of the waiting
    // list.
    const std::string next = database->GetPictures(PictureKey(7, false, false, Status::None)).front()->Id;
    // The refill starts inside this call: no frame runs between it and the checks below. One of
    // three ready pictures becomes used, which leaves 2, and one of the four waiting starts
    // downloading.
    profile->Data().UsedPictures.Add(PictureIdForNumber(1), 7, DateTime());
    EXPECT_EQ(Stock(Status::Downloaded), 2u);
    EXPECT_EQ(Stock(Status::Downloading), 1u) << "the used picture's place is filled";
    EXPECT_EQ(database->KeyOf(next)->Status(), Status::Downloading) << "the first waiting picture goes first";
    ASSERT_TRUE(RunUntil([&] { return Stock(Status::Downloading) == 0; }));
    EXPECT_EQ(Stock(Status::Downloaded), 3u);
}

TEST_F(Preloader, DownloadsCutShortLeaveThePicturesUndownloaded) {
    Start(0, 3, 2);
    ASSERT_EQ(Stock(Status::Downloading), 2u);
    // No frame has run since the downloads were seen, so both are still open. Disposing files them
    // under None again, which makes 3 with the one that never started. TearDown disposes the
    // service a second time, so that has to be harmless.
    service->Dispose();
    EXPECT_EQ(Stock(Status::Downloading), 0u);
    EXPECT_EQ(Stock(Status::Downloaded), 0u) << "images that never arrived are not on the device";
    EXPECT_EQ(Stock(Status::None), 3u);
}

// A 1x1 PNG: what a picture's image is to the stock (decoded, held, given back).
const std::string TINY_PNG(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00"
    "\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\xda\x63\xfc\xcf\xc0\x50\x0f\x00\x04\x85\x01\x80"
    "\x84\xa9\x8c\x21\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    70);

class PreloaderImages : public Preloader {
protected:
    // The image atlas of pictures Diff_1 .. Diff_count, with both images.
    void WriteImages(int count) {
        for (int number = 1; number <= count; ++number) {
            const std::string folderAddress = "Pictures/Images/" + PictureIdForNumber(number) + "/";
            WriteText(folderAddress + PictureIdForNumber(number) + ".spriteatlas",
                      R"({"a": {"file": "a.png"}, "b": {"file": "b.png"}})");
            WriteText(folderAddress + "a.png", TINY_PNG);
            WriteText(folderAddress + "b.png", TINY_PNG);
        }
    }

    // Builds the address through PictureData itself, so it is the same one the service asks for.
    // The names a and b match the entries of the atlas written above.
    static std::string Image(int number, bool first) {
        PictureData picture;
        picture.Id = PictureIdForNumber(number);
        picture.Image1Path = "a";
        picture.Image2Path = "b";
        return first ? picture.GetImage1FullPath() : picture.GetImage2FullPath();
    }

    // How many of the images of pictures 1 .. count are being decoded or held decoded.
    std::size_t ImagesInMemory(int count) const {
        std::size_t held = 0;
        for (int number = 1; number <= count; ++number) {
            for (const bool first : {true, false}) {
                const AssetCacheStatus status = store->GetCacheStatus(Image(number, first));
                // An image being decoded counts as well as a finished one, since both belong to a
                // picture that is being worked on.
                held += status == AssetCacheStatus::Loaded || status == AssetCacheStatus::Loading ? 1u : 0u;
            }
        }
        return held;
    }
};

// The stock is what is on the device, not what is in memory: its pictures are fetched one after the
// other and their decoded images given back once they have arrived.
TEST_F(PreloaderImages, FetchesOnePictureAtATimeAndGivesItsImagesBack) {
    WriteImages(3);
    Start(0, 3, 3);
    EXPECT_EQ(Stock(Status::Downloading), 3u) << "all three are on their way";
    EXPECT_EQ(store->GetCacheStatus(Image(1, true)), AssetCacheStatus::Loading);
    EXPECT_EQ(store->GetCacheStatus(Image(2, true)), AssetCacheStatus::OnDevice) << "the next one waits its turn";
    // The first reading is taken before any frame, and the condition below takes one more after
    // each frame, so the peak covers the whole download.
    std::size_t most = ImagesInMemory(3);
    ASSERT_TRUE(RunUntil([&] {
        most = std::max(most, ImagesInMemory(3));
        return Stock(Status::Downloading) == 0;
    }));
    EXPECT_EQ(Stock(Status::Downloaded), 3u);
    EXPECT_EQ(most, 2u) << "one picture's two images at a time";
    // The images of the last picture may still be held when its status changes; one more frame
    // lets them go.
    Frame();
    EXPECT_EQ(ImagesInMemory(3), 0u) << "every image given back";
    for (int number = 1; number <= 3; ++number) {
        EXPECT_TRUE(manager->IsCached(Image(number, true)) && manager->IsCached(Image(number, false)))
            << "remembered as on the device";
    }
}

// The level's request and the service's own share one handle for the first image. When the service
// gives its request back, the level's is still open and keeps the image loaded, while the second
// image goes.
TEST_F(PreloaderImages, ImagesSomeoneElseAskedForStayLoaded) {
    WriteImages(2);
    Start(0, 2, 2);
    // A level about to start asks for an image of the picture being fetched.
    const auto kept = manager->LoadAsset<Sprite>(Image(1, true), Storage::Addressable, true);
    ASSERT_TRUE(RunUntil([&] { return Stock(Status::Downloading) == 0; }));
    Frame();
    EXPECT_EQ(kept->Status(), LoadingStatus::Success);
    EXPECT_NE(kept->Get<Sprite>(), nullptr);
    EXPECT_EQ(store->GetCacheStatus(Image(1, true)), AssetCacheStatus::Loaded);
    EXPECT_EQ(store->GetCacheStatus(Image(1, false)), AssetCacheStatus::OnDevice) << "only the stock asked for that one";
}

} // namespace
} // namespace twinspot::test
