#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/MainThreadQueue.h"
#include "engine/assets/Addressables.h"
#include "engine/headless/OffscreenTarget.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "gameplay/pictures/DiffUtils.h"
#include "gameplay/signals/GameplaySignals.h"
#include "scenes/common/UiArt.h"
#include "scenes/gameplay/GameplayScreenBuilder.h"
#include "scenes/gameplay/ScreenFixture.h"
#include "ui/gameplay/ImageElementMapping.h"
#include "ui/gameplay/UIGameplay.h"

namespace twinspot {
namespace {

// Renders the gameplay screen with the content folder's art and pictures into PNGs for a person to look
// at. Runs when TWINSPOT_CONTENT_DIR names a generated content folder; the pictures go to
// TWINSPOT_SHOTS_DIR (default: a "shots" folder in the working directory).
class GameplayScreenRenderTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        const char* content = std::getenv("TWINSPOT_CONTENT_DIR");
        if (content == nullptr || !std::filesystem::is_directory(content)) {
            GTEST_SKIP() << "TWINSPOT_CONTENT_DIR names no content folder";
        }
        ScreenFixture::SetUp();
        root = content;
        const char* shots = std::getenv("TWINSPOT_SHOTS_DIR");
        shotsDir = shots != nullptr ? shots : "shots";
        std::filesystem::create_directories(shotsDir);
        assets = std::make_unique<Addressables>(root, queue);
        art = std::make_unique<UiArt>(*assets);
        screen = GameplayScreenBuilder::Build(*canvas, art.get(), container);
    }
    void TearDown() override {
        if (assets == nullptr) {
            return;
        }
        ScreenFixture::TearDown();
        art.reset();
    }

    PictureData Load(int number) {
        const std::string id = "Diff_" + std::to_string(number);
        std::ifstream file(root / "Pictures" / "Jsons" / (id + ".json"));
        std::stringstream text;
        text << file.rdbuf();
        auto parsed = DiffUtils::Parse(text.str());
        EXPECT_TRUE(parsed) << parsed.error;
        const auto folder = root / "Pictures" / "Images" / id;
        sprites->Set(id, Sprite::Load((folder / (id + "_1.jpg")).string()), Sprite::Load((folder / (id + "_2.jpg")).string()));
        return parsed ? *parsed.picture : PictureData{};
    }

    // A picture of the orientation among the first pictures of the catalogue.
    PictureData LoadOf(Orientation orientation) {
        for (int n = 1; n <= 8; ++n) {
            PictureData picture = Load(n);
            if (picture.Orientation == orientation && picture.Points.size() >= 2) {
                return picture;
            }
        }
        return {};
    }

    void Shot(const std::string& name) {
        OffscreenTarget target(Screen::REFERENCE_WIDTH / 2, Screen::REFERENCE_HEIGHT / 2);
        Screen::SetSize(Screen::REFERENCE_WIDTH / 2, Screen::REFERENCE_HEIGHT / 2);
        Step();
        frame->RebuildDrawList();
        target.Draw(frame->DrawList());
        std::string error;
        EXPECT_TRUE(target.SavePng((shotsDir / name).string(), error)) << error;
        Screen::SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
        Step();
    }

    // Plays the round's first picture and finds its first two differences.
    void PlayAndFind(const PictureData& picture) {
        round.Pictures = {picture};
        round.PointCount = static_cast<std::int32_t>(picture.Points.size());
        bus->Fire(GameStartedSignal{});
        bus->Fire(RoundSwitchedSignal{0, &round});
        bus->Fire(PictureSwitchedSignal{0, 1, &round.Pictures[0]});
        bus->Fire(UpdatePictureUiSignal{});
        Seconds(1.8f);
        const auto images = screen.gameplay->CurrentImages();
        for (std::size_t i = 0; i < 2; ++i) {
            const Point point = screen.gameplay->ClosedPoints().front();
            DifferencesData found;
            const Vector2 at = images[0]->GetNode().TransformPoint(
                ImageElementMapping::GetRectSpaceCoordinateFromPixel(*images[0], point.Center));
            const OverlapResult result = screen.gameplay->TryOverlap(at);
            EXPECT_EQ(result.status, OverlapStatus::Found);
            found.currentId = point.Number;
            bus->Fire(PlayerMatchFoundSignal{found});
        }
        Seconds(1.2f);
    }

    std::filesystem::path root;
    std::filesystem::path shotsDir;
    MainThreadQueue queue;
    std::unique_ptr<Addressables> assets;
    std::unique_ptr<UiArt> art;
    GameplayScreenBuilder::Screen screen;
    RoundData round;
};

TEST_F(GameplayScreenRenderTest, HorizontalAndVerticalPicturesWithMarkersAndWindows) {
    PlayAndFind(LoadOf(Orientation::Horizontal));
    Shot("gameplay_horizontal.png");
    screen.root->FindDeep("SettingsButton")->GetComponent<Button>()->Click();
    Seconds(0.8f);
    Shot("gameplay_settings_open.png");
    bus->Fire(OpenExitConfirmWindowSignal{});
    Seconds(0.5f);
    Shot("gameplay_exit_window.png");
    bus->Fire(GameFinishedSignal{});
    Seconds(0.5f);

    PlayAndFind(LoadOf(Orientation::Vertical));
    Shot("gameplay_vertical.png");
    std::shared_ptr<ITimer> penalty = timers->AddTimer(6.0f, true, {}, {});
    bus->Fire(OpenMissClickWindowSignal{penalty, 1});
    Seconds(1.2f);
    Shot("gameplay_missclick_window.png");
    bus->Fire(GameFinishedSignal{});
    Seconds(0.5f);
}

} // namespace
} // namespace twinspot
