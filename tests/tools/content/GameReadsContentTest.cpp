// The game's own readers on what the tool writes: the two sides share no code, so this is where a
// change of format on either side shows.
#include <gtest/gtest.h>

#include <sstream>

#include "CataloguePlan.h"
#include "ConfigWriter.h"
#include "ContentFixture.h"
#include "PictureRecord.h"
#include "Theme.h"
#include "configs/FirebaseSetup.h"
#include "core/time/IUtcClock.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/assets/Addressables.h"
#include "engine/frame/EngineContext.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "gameplay/bots/BotConfiguration.h"
#include "gameplay/pictures/DiffUtils.h"
#include "platform/remoteconfig/PackagedRemoteConfig.h"

namespace twinspot::content {
namespace {

using testing::ReadFile;
using testing::TempFolder;

// Takes the configuration the whole way: written by the tool, served by the packaged remote config
// and unpacked into the controller by the game's own start-up component.
TEST(GameReadsContent, PackagedConfigurationLoadsEveryRecord) {
    TempFolder folder;
    const auto catalogue = PlanCatalogue(MIN_CATALOGUE, AllThemes().size());
    std::ostringstream err;
    ASSERT_TRUE(ConfigWriter(folder.Path(), catalogue).Write(err)) << err.str();

    // Clock, service and controller are declared before the engine and so are destroyed after it,
    // which lets them outlive the component that is handed them.
    ManualUtcClock clock;
    PackagedRemoteConfig service(folder.Path() / "config", clock);
    RemoteConfigController controller;
    EngineContext engine;
    Stage& stage = engine.GetStage();
    // Adding the component is all that starts the load. The test runs no frame, so the data must
    // be complete by the time this statement is done.
    stage.CreateRoot("FirebaseSetup")->AddComponent<FirebaseSetup>(service, controller);

    ASSERT_TRUE(controller.DataLoaded);
    // The eleven records the game reads at start-up and the map's "Episodes".
    EXPECT_EQ(service.Keys().size(), 12U);
    // One entry for each planned picture: a number lost or doubled between the writer and the
    // game's reader shows here.
    EXPECT_EQ(controller.PictureLibrary.pictures.size(), catalogue.size());
    EXPECT_GE(controller.LevelBalanceLibrary.levels.size(), 40U);
    EXPECT_TRUE(controller.LevelBalanceLibrary.levels.front().easyMode);
    for (const char* booster : {"zoom", "aim", "compass", "energy"}) {
        EXPECT_FALSE(controller.BoostOffers[booster].empty()) << booster;
    }
    EXPECT_FALSE(controller.SimpleBankOffers.empty());
    EXPECT_FALSE(controller.ComplexBankOffers.empty());
    EXPECT_FALSE(controller.BackgroundLoadingConfig.items.empty());
    EXPECT_FALSE(controller.TournamentRewardsConfig.ranks.empty());
    EXPECT_EQ(controller.DailyRewardsConfig.items.size(), 28U);
    EXPECT_FALSE(controller.StartProfile.Resources.empty());
    EXPECT_GT(controller.CommonConfig.energyRefillPrice, 0);
    // The bot record is a static member, shared by all controllers, so it outlasts this test. The
    // check must stop the test, as the next line reads through the optional.
    ASSERT_TRUE(RemoteConfigController::BotRemoteConfig.has_value());
    EXPECT_GT(RemoteConfigController::BotRemoteConfig->NormalCoefficient, 0.0f);
}

// The bot model's asset and the remote record carry the same tuned values.
TEST(GameReadsContent, BotAssetMatchesTheRemoteRecord) {
    TempFolder folder;
    std::ostringstream err;
    ASSERT_TRUE(ConfigWriter(folder.Path(), PlanCatalogue(MIN_CATALOGUE, AllThemes().size())).Write(err)) << err.str();
    // Clears the static record, which a test run earlier in the same process may have set, so that
    // it can't colour the values read from the asset.
    RemoteConfigController::BotRemoteConfig.reset();
    std::string error;
    const auto asset = BotConfiguration::FromJson(ReadFile(folder.Path() / (std::string(BotConfiguration::RESOURCE_NAME) + ".json")),
                                                  nullptr, error);
    ASSERT_NE(asset, nullptr) << error;

    GameConfigWrapper remote;
    // Fed to the wrapper directly, without service or controller, so only the record's own text
    // decides the result.
    ASSERT_TRUE(remote.SetBotConfigFromJson(ReadFile(folder.Path() / "config/BotConfigProduction.json")));
    const BotRemoteConfig& r = remote.BotConfig;
    // The cast narrows the comparison to the parameters both sides share. The difficulty
    // coefficients are compared one by one below.
    EXPECT_TRUE(asset->Parameters() == static_cast<const BotParameters&>(r));
    // Must follow the numeric order of BotDifficulty, because the loops below use the index as the
    // enum value: 0 is super easy and 4 is super hard.
    const float coefficients[] = {r.SuperEasyCoefficient, r.EasyCoefficient, r.NormalCoefficient, r.HardCoefficient,
                                  r.SuperHardCoefficient};
    for (int d = 0; d < 5; ++d) {
        EXPECT_FLOAT_EQ(asset->GetDifficultyCoefficient(static_cast<BotDifficulty>(d)), coefficients[d]) << d;
    }
    // Harder bots find faster.
    for (int d = 1; d < 5; ++d) {
        // Strictly greater, so two neighbouring difficulties with the same coefficient fail as
        // well.
        EXPECT_GT(coefficients[d], coefficients[d - 1]);
    }
}

TEST(GameReadsContent, PictureDescriptionParsesToTheSameDifferences) {
    TempFolder folder;
    PicturePlan plan = testing::OnePicture(3, 7, Orientation::Vertical, 4);
    testing::GeneratePictures(folder.Path(), {plan});
    // One text goes through both parsers, so a difference between the results comes from the
    // reading and not from the file.
    const std::string text = ReadFile(folder.Path() / PictureAddresses::Json("Diff_3"));
    std::string error;
    const auto tool = PictureRecord::Parse(text, error);
    ASSERT_TRUE(tool) << error;

    const PictureParseResult game = DiffUtils::Parse(text);
    ASSERT_TRUE(game) << game.error;
    const PictureData& picture = *game.picture;
    EXPECT_EQ(picture.Id, PictureIdForNumber(3));
    // Qualified to name the game's enum, as the unqualified name here is the one that the tool's
    // plans use.
    EXPECT_EQ(picture.Orientation, twinspot::Orientation::Vertical);
    EXPECT_FALSE(picture.Easy);
    // Has to stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(picture.Points.size(), tool->points.size());
    for (std::size_t i = 0; i < picture.Points.size(); ++i) {
        const Point& p = picture.Points[i];
        const StoredPoint& s = tool->points[i];
        // The game numbers points from 0 in the order in which they are stored.
        EXPECT_EQ(p.Number, static_cast<int>(i));
        EXPECT_NEAR(p.Center.x, s.centreX, 1e-6);
        EXPECT_NEAR(p.Center.y, s.centreY, 1e-6);
        EXPECT_NEAR(p.Width, s.width, 1e-6);
        EXPECT_NEAR(p.Height, s.height, 1e-6);
        // Degrees run to far larger values than the fractions above, so the allowance is wider
        // too.
        EXPECT_NEAR(p.Rotation, s.rotation, 1e-4);
        // Compared as numbers, so the shape values must be numbered alike on both sides.
        // Reordering one enum alone breaks stored pictures.
        EXPECT_EQ(static_cast<int>(p.Shape), static_cast<int>(s.shape));
    }
    // The game's addresses name files the tool wrote: the description, and the atlas of both images.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / PictureDescriptionAddress(picture.Id)));
    const std::string address = picture.GetImage1FullPath();
    // An address has the form atlas[sprite]. Cutting it at the bracket leaves the path of the
    // atlas file.
    const std::string atlasFile = address.substr(0, address.find('['));
    const auto atlas = SpriteAtlas::Parse(ReadFile(folder.Path() / atlasFile), error);
    ASSERT_TRUE(atlas) << atlasFile << ": " << error;
    for (const std::string& image : {picture.Image1Path, picture.Image2Path}) {
        const auto* sprite = atlas->Find(image);
        ASSERT_NE(sprite, nullptr) << image;
        // The file a sprite names is relative to the folder of its atlas, not to the content root.
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / std::filesystem::path(atlasFile).parent_path() / sprite->file));
        // An upright picture is 960 by 1280. The horizontal one in the next test has the sides
        // swapped.
        EXPECT_EQ(sprite->width, 960);
        EXPECT_EQ(sprite->height, 1280);
    }
    // Both images live in one atlas, so the second address differs from the first only in the name
    // between the brackets.
    EXPECT_EQ(picture.GetImage2FullPath(), atlasFile + "[" + picture.Image2Path + "]");
}

TEST(GameReadsContent, PictureImagesLoadByTheirAddresses) {
    TempFolder folder;
    testing::GeneratePictures(folder.Path(), {testing::OnePicture(5, 5, Orientation::Horizontal, 2)});
    PictureParseResult parsed = DiffUtils::Parse(ReadFile(folder.Path() / PictureDescriptionAddress("Diff_5")));
    ASSERT_TRUE(parsed) << parsed.error;
    PictureData& picture = *parsed.picture;
    EXPECT_EQ(picture.GetImage1(), nullptr) << "no image before the match loads it";

    // Nothing in this test drains the queue, so the sprites have to be there as soon as LoadAsset
    // returns.
    MainThreadQueue mainThread;
    Addressables assets(folder.Path(), mainThread);
    picture.Image1Asset = assets.LoadAsset<Sprite>(picture.GetImage1FullPath());
    picture.Image2Asset = assets.LoadAsset<Sprite>(picture.GetImage2FullPath());
    for (const auto& sprite : {picture.GetImage1(), picture.GetImage2()}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Width(), 1280.0f);
        EXPECT_EQ(sprite->Height(), 960.0f);
    }
    // Both addresses share the atlas part, so a cache keyed by the file alone would hand out the
    // same sprite twice and make the match unplayable.
    EXPECT_NE(picture.GetImage1(), picture.GetImage2());
    // The picture reads its image through the handle, so releasing the handle is enough and no
    // field has to be cleared.
    assets.Release(picture.Image1Asset);
    EXPECT_EQ(picture.GetImage1(), nullptr) << "a released handle holds no image";
}

} // namespace
} // namespace twinspot::content
