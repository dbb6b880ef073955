#include <gtest/gtest.h>

#include "assets/BackgroundLoadingService.h"
#include "assets/CatalogueFixture.h"

namespace twinspot::test {
namespace {

using Status = PictureLoadingStatus;

class Preloader : public CatalogueFixture {
protected:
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
        config->BackgroundLoadingConfig.items = {{5, 2}, {7, count}};
        Load(pictures);
        container.BindInstance<PicturesDatabase, IPictureStock>(database);
        service = std::make_shared<BackgroundLoadingService>();
        container.Inject(*service);
        service->Initialize();
        Frame(); // the start-up wait sees the configuration and the database ready
    }

    std::size_t Stock(Status status) const { return Filed(7, false, false, status); }

    std::shared_ptr<BackgroundLoadingService> service;
};

struct FillCase {
    const char* what;
    int downloaded, waiting, count;
    std::size_t downloading; // started by the fill step at start-up
};

class FillStep : public Preloader, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillStep, TopsUpTheStockFromTheFirstWaitingPictures) {
    const FillCase& c = GetParam();
    Start(c.downloaded, c.waiting, c.count);
    EXPECT_EQ(Stock(Status::Downloading), c.downloading);
    EXPECT_EQ(Stock(Status::None), static_cast<std::size_t>(c.waiting) - c.downloading);
    ASSERT_TRUE(RunUntil([&] { return Stock(Status::Downloading) == 0; }));
    EXPECT_EQ(Stock(Status::Downloaded), static_cast<std::size_t>(c.downloaded) + c.downloading);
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
    database->UpdatePicture(waiting, PictureKey(7, false, false, Status::None), PictureKey(7, false, false, Status::Downloading));
    service->TryFillLoadingQueue(7);
    EXPECT_EQ(Stock(Status::Downloading), 1u) << "five ready: nothing more starts, whatever is downloading";
    EXPECT_EQ(service->GetCurrentStatus(), "Pictures cache status: [5,0] [7,5] ");
}

TEST_F(Preloader, UsingAPictureRefillsItsDifferenceCount) {
    Start(3, 4, 3);
    EXPECT_EQ(Stock(Status::Downloading), 0u);
    const std::string next = database->GetPictures(PictureKey(7, false, false, Status::None)).front()->Id;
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
    service->Dispose();
    EXPECT_EQ(Stock(Status::Downloading), 0u);
    EXPECT_EQ(Stock(Status::Downloaded), 0u) << "images that never arrived are not on the device";
    EXPECT_EQ(Stock(Status::None), 3u);
}

} // namespace
} // namespace twinspot::test
