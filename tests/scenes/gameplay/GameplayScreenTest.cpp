/*
 * Checks the gameplay screen with no match behind it: the tests fire the signals a match would
 * publish and read back markers, counters, views and tap positions. StartRound keeps the pictures
 * in the shared round, whose address the signals carry, and waits for the opening carousel to end.
 * A tap goes from an element-local point through ScreenOf to MapToPicture, which gives an image
 * pixel; VerdictAt hands that pixel to a DifferenceTracker of its own, while PlayerFinds publishes
 * a find without any tap. Tests that call StartRound in a loop fire GameFinishedSignal before
 * round is refilled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/hittest/DifferenceTracker.h"
#include "gameplay/signals/GameplaySignals.h"
#include "scenes/gameplay/GameplayScreenBuilder.h"
#include "scenes/gameplay/SceneArt.h"
#include "scenes/gameplay/ScreenFixture.h"
#include "ui/gameplay/ImageElementMapping.h"
#include "ui/gameplay/ImageSetter.h"
#include "ui/gameplay/UIExitWindow.h"
#include "ui/gameplay/UIGameplay.h"
#include "ui/opponents/UICheckMark.h"
#include "ui/opponents/UiTotalDifferences.h"

namespace twinspot {
namespace {

// Images of the content's sizes: 1280 x 960 (horizontal) and 960 x 1280 (vertical).
std::shared_ptr<Sprite> SolidOfSize(int width, int height) {
    return Sprite::Create(Texture::Solid(width, height, 0x4080C0FFu));
}

// The id ties the picture to its images: it has to match the key they were given in sprites->Set,
// such as "H" or "V".
PictureData Picture(const std::string& id, Orientation orientation, std::vector<Point> points) {
    PictureData picture;
    picture.Id = id;
    picture.Orientation = orientation;
    picture.Points = std::move(points);
    return picture;
}

// Position and size are fractions of the image, as in stored pictures, not pixels. Stored(0.25,
// 0.75, 0.1, 0.1) on a 1280 x 960 image is a box of 128 x 96 pixels centred on (320, 720).
// DifferenceTracker::FixPointRelative does that conversion where pixels are needed.
Point Stored(float x, float y, float width, float height, int number, Shape shape = Shape::Rectangle,
             float rotation = 0.0f) {
    Point point;
    point.Center = {x, y};
    point.Width = width;
    point.Height = height;
    point.Number = number;
    point.Shape = shape;
    point.Rotation = rotation;
    return point;
}

// Builds the screen without art and gives it plain images under two ids, one for each orientation.
// The helpers split a tap into its stages, so a test can check the mapping, the hit verdict and
// the published find separately.
class GameplayScreenTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        screen = GameplayScreenBuilder::Build(*canvas, nullptr, container);
        sprites->Set("H", SolidOfSize(1280, 960), SolidOfSize(1280, 960));
        sprites->Set("V", SolidOfSize(960, 1280), SolidOfSize(960, 1280));
    }

    // Starts a one-round match on the pictures and waits until the first one is being played.
    void StartRound(const std::vector<PictureData>& pictures) {
        // The pictures are copied into the fixture's round because the signals below pass pointers
        // into it, and those must stay valid after this call returns. Calling again replaces the
        // list, so a running match has to be finished first.
        round.Pictures = pictures;
        round.PointCount = static_cast<std::int32_t>(pictures.front().Points.size());
        bus->Fire(GameStartedSignal{});
        bus->Fire(RoundSwitchedSignal{0, &round});
        bus->Fire(PictureSwitchedSignal{0, static_cast<std::int32_t>(pictures.size()), &round.Pictures[0]});
        bus->Fire(UpdatePictureUiSignal{});
        // The carousel waits 1.5 s and takes 1.2 s for each picture after the first; 0.2 s is
        // margin. One picture gives 1.7 s, two give 2.9 s.
        Seconds(1.5f + 1.2f * static_cast<float>(pictures.size() - 1) + 0.2f);
    }

    // The screen position of an element-local point of an image element.
    static Vector2 ScreenOf(const Image& image, Vector2 local) { return image.GetNode().TransformPoint(local); }

    // The pixel position the screen maps a screen position to; fails the test when it is off the images
    // or off their plane.
    Vector2 PixelAt(Vector2 screenPosition) const {
        const std::optional<PictureTap> tap = screen.gameplay->MapToPicture(screenPosition);
        EXPECT_TRUE(tap.has_value());
        EXPECT_TRUE(tap && tap->pixel.has_value());
        // The far-off fallback avoids reading an empty optional and lies well away from real
        // pixels, so comparisons with an expected pixel fail as well.
        return tap && tap->pixel ? *tap->pixel : Vector2{-1.0e6f, -1.0e6f};
    }

    // What the match's hit test makes of a tap the screen maps, on the differences of the picture in
    // pixels of its first image.
    OverlapStatus VerdictAt(const PictureData& picture, Vector2 screenPosition) const {
        // The tracker is new on each call, so a Found verdict leaves nothing behind: the same
        // difference can be asked about again, and no find reaches the screen. The picture's first
        // image must exist, because its size is read here.
        const auto image = sprites->Image1(picture);
        DifferenceTracker differences;
        differences.SetPicture(picture.Points, {image->Width(), image->Height()});
        const std::optional<PictureTap> tap = screen.gameplay->MapToPicture(screenPosition);
        // A tap off the pictures and a tap without a pixel both count as NotFound.
        return tap && tap->pixel ? differences.TryOverlap(*tap->pixel, tap->touchRadius).status
                                 : OverlapStatus::NotFound;
    }

    // The match publishes the player's find of the picture's difference.
    void PlayerFinds(const PictureData& picture, int number) {
        // The number serves both as index into Points and as the id of the find, so a picture's
        // points must be numbered by position from 0. The signal carries the point in image
        // pixels, hence the conversion; at() throws for a number the picture does not have.
        const auto image = sprites->Image1(picture);
        const Point point = DifferenceTracker::FixPointRelative(picture.Points.at(static_cast<std::size_t>(number)),
                                                                {image->Width(), image->Height()});
        DifferencesData found;
        found.currentId = number;
        bus->Fire(PlayerMatchFoundSignal{found, point});
    }

    GameplayScreenBuilder::Screen screen;
    // The signals point into this round, so it lives as long as the fixture rather than in a
    // single call.
    RoundData round;
};

TEST_F(GameplayScreenTest, TapsOnLetterboxedImagesMapToImagePixelsInBothOrientations) {
    struct Case {
        const char* what;
        Orientation orientation;
        // A difference at stored (0.25, 0.75), 0.1 x 0.1 of the image, and where its centre and its marker
        // lie in the element by hand: horizontal 1280 x 960 in 1040 x 660 is drawn 880 x 660 from x = 80
        // (bands left and right); vertical 960 x 1280 in 530 x 720 is drawn 530 x 706.7 from y = 6.67.
        Vector2 centreLocal;
        Vector2 markerSize;
        // A point in a band beside (or above) the drawn image, far from every difference.
        Vector2 bandLocal;
    };
    // Local points are measured from the element's centre. Horizontal: (0.25 - 0.5) * 880 = -220
    // and (0.75 - 0.5) * 660 = 165, with a marker of 0.1 * 880 = 88 by 66. Vertical: -0.25 * 530 =
    // -132.5 and 0.25 * 706.67 = 176.67. The band points lie between the drawn edge and the
    // element's edge: x = -500 is between -520 and -440, y = -358 is between -360 and -353.33.
    const Case cases[] = {
        {"horizontal", Orientation::Horizontal, {-220.0f, 165.0f}, {88.0f, 66.0f}, {-500.0f, -300.0f}},
        {"vertical", Orientation::Vertical, {-132.5f, 176.67f}, {53.0f, 70.67f}, {200.0f, -358.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = c.orientation == Orientation::Horizontal ? "H" : "V";
        StartRound({Picture(id, c.orientation, {Stored(0.25f, 0.75f, 0.1f, 0.1f, 0)})});
        UIGameplay& gameplay = *screen.gameplay;
        ImageSetter* expected = c.orientation == Orientation::Horizontal ? screen.horizontal : screen.vertical;
        ASSERT_EQ(gameplay.CurrentSetter(), expected);
        const auto images = gameplay.CurrentImages();

        const Vector2 imageSize = c.orientation == Orientation::Horizontal ? Vector2{1280, 960} : Vector2{960, 1280};

        // The band belongs to the element (a tap there is over the image) but maps outside the image.
        const Vector2 band = PixelAt(ScreenOf(*images[1], c.bandLocal));
        EXPECT_TRUE(band.x < 0.0f || band.y < 0.0f || band.x > imageSize.x || band.y > imageSize.y)
            << band.x << ", " << band.y;

        EXPECT_TRUE(gameplay.MapToPicture(ScreenOf(*images[1], c.bandLocal))->onFrame) << "the band is the frame";
        EXPECT_FALSE(gameplay.MapToPicture(ScreenOf(*images[1], c.centreLocal))->onFrame);

        // The difference's centre maps to the same image pixel on either image, with the touch radius.
        for (Image* image : images) {
            const Vector2 centre = PixelAt(ScreenOf(*image, c.centreLocal));
            EXPECT_NEAR(centre.x, 0.25f * imageSize.x, 0.2f);
            EXPECT_NEAR(centre.y, 0.75f * imageSize.y, 0.2f);
            EXPECT_FLOAT_EQ(gameplay.MapToPicture(ScreenOf(*image, c.centreLocal))->touchRadius, 100.0f);
        }
        // The tap is on the second image while the tracker measures by the first, which works
        // because both have the same size.
        EXPECT_EQ(VerdictAt(round.Pictures[0], ScreenOf(*images[1], c.centreLocal)), OverlapStatus::Found);
        EXPECT_EQ(VerdictAt(round.Pictures[0], ScreenOf(*images[1], c.bandLocal)), OverlapStatus::NotFound);
        // The Found verdict above came from the test's own tracker; a marker appears in answer to
        // the signal, not to the hit test.
        EXPECT_EQ(images[0]->GetNode().Find("Diff_0"), nullptr) << "no marker before the match publishes the find";

        // The published find puts a marker on both images, on the difference, sized by the drawn image
        // (not the element).
        PlayerFinds(round.Pictures[0], 0);
        for (Image* image : images) {
            Node* marker = image->GetNode().Find("Diff_0");
            ASSERT_NE(marker, nullptr);
            EXPECT_TRUE(marker->ActiveSelf());
            EXPECT_NEAR(marker->LocalPosition().x, c.centreLocal.x, 0.05f);
            EXPECT_NEAR(marker->LocalPosition().y, c.centreLocal.y, 0.05f);
            // Sizing by the element instead would give 0.1 * 1040 = 104 for the horizontal width,
            // not 88.
            EXPECT_NEAR(marker->Size().x, c.markerSize.x, 0.05f);
            EXPECT_NEAR(marker->Size().y, c.markerSize.y, 0.05f);
        }
        // Ends this match before the next pass replaces round.Pictures, which the screen was given
        // a pointer into.
        bus->Fire(GameFinishedSignal{});
        Step();
    }
}

TEST_F(GameplayScreenTest, TheTouchRadiusReachesIntoTheBandsAndRotatedMarkersTurn) {
    // A thin difference at the left edge of a horizontal picture: pixel x 12.8 to 38.4. A tap in the
    // left band 56 image pixels beyond the edge is within the 100-pixel touch radius; 105 is not.
    StartRound({Picture("H", Orientation::Horizontal,
                        {Stored(0.02f, 0.5f, 0.02f, 0.1f, 0), Stored(0.7f, 0.3f, 0.1f, 0.05f, 1, Shape::Circle, 30.0f)})});
    UIGameplay& gameplay = *screen.gameplay;
    const auto images = gameplay.CurrentImages();
    // Pixel x = (local + 520 - 80) / 880 * 1280.
    const auto localOfPixelX = [](float px) { return px * 880.0f / 1280.0f - 440.0f; };
    const PictureData& picture = round.Pictures[0];
    // Both taps stay on the element, whose left edge is at -520: 105 pixels beyond the difference
    // is local x of about -503, and 56 pixels is about -470. The different verdicts therefore come
    // from the touch radius and not from leaving the picture.
    EXPECT_EQ(VerdictAt(picture, ScreenOf(*images[0], {localOfPixelX(12.8f - 105.0f), 0.0f})), OverlapStatus::NotFound);
    EXPECT_EQ(VerdictAt(picture, ScreenOf(*images[0], {localOfPixelX(12.8f - 56.0f), 0.0f})), OverlapStatus::Found);

    // Stored (0.7, 0.3) is pixel x 896, so local x is 616 - 440 = 176, and local y is 198 - 330 =
    // -132.
    const Vector2 circleCentre{localOfPixelX(0.7f * 1280.0f), 0.3f * 660.0f - 330.0f};
    ASSERT_EQ(VerdictAt(picture, ScreenOf(*images[0], circleCentre)), OverlapStatus::Found);
    PlayerFinds(picture, 1);
    for (Image* image : images) {
        Node* marker = image->GetNode().Find("Diff_1");
        ASSERT_NE(marker, nullptr);
        EXPECT_FLOAT_EQ(marker->LocalRotation(), 30.0f);
    }
}

TEST_F(GameplayScreenTest, ALostPictureMarksTheMissedDifferencesOnBothImagesInTheirOwnColour) {
    for (const Orientation orientation : {Orientation::Horizontal, Orientation::Vertical}) {
        SCOPED_TRACE(orientation == Orientation::Horizontal ? "horizontal" : "vertical");
        const std::string id = orientation == Orientation::Horizontal ? "H" : "V";
        StartRound({Picture(id, orientation,
                            {Stored(0.2f, 0.3f, 0.1f, 0.1f, 0), Stored(0.5f, 0.5f, 0.1f, 0.2f, 1, Shape::Circle),
                             Stored(0.8f, 0.7f, 0.1f, 0.1f, 2)})});
        const PictureData& picture = round.Pictures[0];
        PlayerFinds(picture, 0);
        const auto image = sprites->Image1(picture);
        const Vector2 size{image->Width(), image->Height()};
        // The reveal carries the unfound differences, 1 and 2, already converted to image pixels.
        // Difference 0 is left out because the player has found it.
        MissedDifferencesRevealSignal reveal;
        for (const int number : {1, 2}) {
            reveal.points.push_back(DifferenceTracker::FixPointRelative(picture.Points[static_cast<std::size_t>(number)], size));
        }
        bus->Fire(reveal);
        for (Image* element : screen.gameplay->CurrentImages()) {
            ASSERT_NE(element, nullptr);
            Node& node = element->GetNode();
            EXPECT_EQ(node.Find("Missed_0"), nullptr) << "a find keeps its own marker only";
            ASSERT_NE(node.Find("Diff_0"), nullptr);
            for (const int number : {1, 2}) {
                // The marker is named after the point's own Number, not its place in the signal:
                // the first revealed point becomes Missed_1.
                Node* marker = node.Find("Missed_" + std::to_string(number));
                ASSERT_NE(marker, nullptr) << number;
                EXPECT_TRUE(marker->ActiveInHierarchy());
                // Subtracting 1 turns the difference's number into its index in reveal.points,
                // which starts with difference 1.
                const Vector2 centre = ImageElementMapping::GetRectSpaceCoordinateFromPixel(
                    *element, reveal.points[static_cast<std::size_t>(number - 1)].Center);
                EXPECT_NEAR(marker->LocalPosition().x, centre.x, 0.05f);
                EXPECT_NEAR(marker->LocalPosition().y, centre.y, 0.05f);
                std::vector<Image*> parts;
                marker->GetComponentsInChildren(parts, true);
                ASSERT_FALSE(parts.empty());
                for (const Image* part : parts) {
                    // Comparing green alone is enough: one differing channel makes it a different
                    // colour.
                    EXPECT_NE(part->GetColor().g, SceneArt::MARKER.g) << "not the colour of a find";
                }
            }
        }
        bus->Fire(GameFinishedSignal{});
        Step();
    }
}

TEST_F(GameplayScreenTest, TapsOffTheImagesOnPanelsAndDuringTransitionsBreakNothing) {
    const std::vector<PictureData> pictures{
        Picture("H", Orientation::Horizontal, {Stored(0.5f, 0.5f, 0.1f, 0.1f, 0)}),
        Picture("V", Orientation::Vertical, {Stored(0.5f, 0.5f, 0.1f, 0.1f, 0)}),
        Picture("H2", Orientation::Horizontal, {Stored(0.5f, 0.5f, 0.1f, 0.1f, 0)}),
    };
    // The start is written out here because StartRound waits for the carousel to end, and this
    // test has to tap while it is running.
    round.Pictures = pictures;
    round.PointCount = 1;
    UIGameplay& gameplay = *screen.gameplay;
    const std::vector<Vector2> everywhere{{5.0f, 5.0f}, {540.0f, 1900.0f}, {1070.0f, 1900.0f}, {540.0f, 1250.0f}, {540.0f, 560.0f}, {100.0f, 1500.0f}};
    const auto tapAll = [&] {
        for (const Vector2 at : everywhere) {
            // The mapped result is dropped on purpose. These calls check that mapping and tapping
            // get through every state below, whatever they return.
            static_cast<void>(gameplay.MapToPicture(at));
            Tap(at);
        }
    };
    tapAll(); // before any match
    bus->Fire(GameStartedSignal{});
    bus->Fire(RoundSwitchedSignal{0, &round});
    bus->Fire(PictureSwitchedSignal{0, 3, &round.Pictures[0]});
    EXPECT_TRUE(gameplay.IsCarouselRunning());
    // Eight passes of 0.5 s give 4 s, just past the 1.5 + 2 * 1.2 = 3.9 s that three pictures
    // need.
    for (int i = 0; i < 8; ++i) {
        tapAll();
        Seconds(0.5f);
    }
    EXPECT_FALSE(gameplay.IsCarouselRunning());
    // The first picture is in place, in its own view at rest; the copies are gone.
    EXPECT_EQ(gameplay.CurrentSetter(), screen.horizontal);
    EXPECT_FLOAT_EQ(screen.horizontal->Rect().AnchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(screen.horizontal->Rect().LocalScale().x, 1.0f);
    EXPECT_EQ(screen.horizontal->Rect().Parent()->ChildCount(), 2u);

    // Switching mid-way (with the exit window open over the pictures) and finishing mid-switch.
    bus->Fire(OpenExitConfirmWindowSignal{});
    Seconds(0.3f);
    // Taken while the view is at rest, so the same screen position can be asked about again after
    // the match has ended.
    const Vector2 middle = screen.horizontal->GetImages()[0]->GetNode().TransformPoint({0.0f, 0.0f});
    EXPECT_FALSE(gameplay.MapToPicture(middle)) << "the open exit window covers the pictures";
    // The switch starts with the exit window still open, and the match finishes 0.3 s later,
    // before the switch has had time to settle.
    bus->Fire(PictureSwitchedSignal{1, 3, &round.Pictures[1]});
    tapAll();
    Seconds(0.3f);
    tapAll();
    bus->Fire(GameFinishedSignal{});
    round.Pictures.clear(); // the match's pictures go away with it
    // With the pictures gone, a late update must not make the screen read the pointer it was given
    // earlier.
    bus->Fire(UpdatePictureUiSignal{});
    EXPECT_FALSE(gameplay.MapToPicture(middle)) << "the screen is hidden after the match";
    tapAll();
    Seconds(1.0f);
    tapAll();
}

TEST_F(GameplayScreenTest, AMissingImageShowsAnEmptyPictureAndTapsOnItAreMisses) {
    // The first image is missing and the second is present, so one picture shows both cases side
    // by side.
    sprites->Set("Broken", nullptr, SolidOfSize(1280, 960));
    StartRound({Picture("Broken", Orientation::Horizontal, {Stored(0.5f, 0.5f, 0.2f, 0.2f, 0)})});
    const auto images = screen.gameplay->CurrentImages();
    EXPECT_FLOAT_EQ(images[0]->Alpha(), 0.0f) << "nothing drawn where the image is missing";
    EXPECT_FLOAT_EQ(images[1]->Alpha(), 1.0f);
    // The answer has two levels: the outer optional says whether the tap is on a picture at all,
    // the inner one whether it has a pixel. VerdictAt cannot be used here, since it reads the size
    // of the first image.
    const std::optional<PictureTap> onMissing = screen.gameplay->MapToPicture(ScreenOf(*images[0], {0.0f, 0.0f}));
    ASSERT_TRUE(onMissing.has_value()) << "the tap is on the picture";
    EXPECT_FALSE(onMissing->pixel.has_value()) << "but cannot be placed on an image that is not there: a miss";
    const Vector2 onShown = PixelAt(ScreenOf(*images[1], {0.0f, 0.0f}));
    EXPECT_NEAR(onShown.x, 640.0f, 0.2f);
    EXPECT_NEAR(onShown.y, 480.0f, 0.2f);
}

TEST_F(GameplayScreenTest, TheCarouselShowsTheLastPictureFirstAndEndsOnTheFirst) {
    // An id is enough to look an image up. The comparisons below are between shared pointers, so
    // they ask for the very same sprite and not for one that looks alike.
    auto pictureIn = [&](const std::string& id) { return sprites->Image1(Picture(id, Orientation::Horizontal, {})); };
    const std::vector<PictureData> pictures{
        Picture("P1", Orientation::Horizontal, {Stored(0.5f, 0.5f, 0.1f, 0.1f, 0)}),
        Picture("P2", Orientation::Horizontal, {Stored(0.5f, 0.5f, 0.1f, 0.1f, 0)}),
        Picture("P3", Orientation::Horizontal, {Stored(0.5f, 0.5f, 0.1f, 0.1f, 0)}),
    };
    bool ended = false;
    // Calls the view directly, without match signals, so that the end callback can be observed.
    screen.gameplay->Show();
    screen.gameplay->StartWithData(pictures, [&] { ended = true; });
    // Which picture the view resting at the centre shows.
    const auto centred = [&]() -> std::shared_ptr<Sprite> {
        // During the carousel several views share this parent, so the right one is picked by
        // state: not being destroyed, within one unit of the centre, and more than half opaque.
        // The result is null while no view qualifies, as may happen in mid-slide.
        Node* parent = screen.horizontal->Rect().Parent();
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            Node* view = parent->Child(i);
            auto* setter = view->GetComponent<ImageSetter>();
            if (setter != nullptr && !view->IsDestroying() && std::fabs(view->AnchoredPosition().x) < 1.0f &&
                setter->Alpha() > 0.5f) {
                return setter->Get().first;
            }
        }
        return nullptr;
    };
    // One second is still inside the 1.5 s wait, so the last picture is showing.
    Seconds(1.0f);
    EXPECT_EQ(centred(), pictureIn("P3"));
    // This is 2.5 s in: the first step began at 1.5 s and has done its 0.2 + 0.5 + 0.2 s, leaving
    // part of the final 0.3 s.
    Seconds(1.5f); // 1.5 s wait, then 0.2 + 0.5 + 0.2 + 0.3 per step
    EXPECT_EQ(centred(), pictureIn("P2"));
    EXPECT_FALSE(ended);
    // The total is now 3.9 s, which is 1.5 + 2 * 1.2, the end of the second and last step.
    Seconds(1.4f);
    EXPECT_EQ(centred(), pictureIn("P1"));
    EXPECT_TRUE(ended);
    EXPECT_EQ(screen.gameplay->CurrentSetter(), screen.horizontal);
}

TEST_F(GameplayScreenTest, ASecondPictureOfAnotherOrientationSwitchesViewsAndSaysSo) {
    std::vector<Orientation> told;
    // The lambda has to go on hearing signals after this statement, so the subscription is
    // released from its temporary handle.
    bus->Subscribe<PictureOrientationSignal>([&](const PictureOrientationSignal& s) { told.push_back(s.Orientation); }).Release();
    StartRound({Picture("H", Orientation::Horizontal, {Stored(0.5f, 0.5f, 0.1f, 0.1f, 0)}),
                Picture("V", Orientation::Vertical, {Stored(0.25f, 0.75f, 0.1f, 0.1f, 0)})});
    // The carousel has already passed over the vertical picture by now, yet one orientation was
    // told: passing pictures do not announce theirs.
    ASSERT_EQ(told, std::vector<Orientation>{Orientation::Horizontal}) << "the round's first picture says its own";
    bus->Fire(PictureSwitchedSignal{1, 2, &round.Pictures[1]});
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], Orientation::Vertical);
    // The current view changes at once with the signal, while the fade between the two views needs
    // the time waited below.
    EXPECT_EQ(screen.gameplay->CurrentSetter(), screen.vertical);
    Seconds(1.6f);
    EXPECT_NEAR(screen.vertical->Alpha(), 1.0f, 1e-4f);
    EXPECT_NEAR(screen.horizontal->Alpha(), 0.0f, 1e-4f);
    EXPECT_EQ(screen.vertical->Get().first, sprites->Image1(round.Pictures[1]));
    // Taps now map into the vertical image's pixels.
    const Vector2 local{-132.5f, 176.67f}; // stored (0.25, 0.75) drawn in the vertical view
    // Worked back by hand: (-132.5 + 265) / 530 * 960 = 240 and (176.67 + 353.33) / 706.67 * 1280
    // = 960.
    const Vector2 pixel = PixelAt(ScreenOf(*screen.vertical->GetImages()[0], local));
    EXPECT_NEAR(pixel.x, 240.0f, 0.2f);
    EXPECT_NEAR(pixel.y, 960.0f, 0.2f);
}

TEST_F(GameplayScreenTest, ThePictureCounterAndTheDifferenceCounterFollowThePlayer) {
    StartRound({Picture("H", Orientation::Horizontal,
                        {Stored(0.2f, 0.2f, 0.1f, 0.1f, 0), Stored(0.5f, 0.5f, 0.1f, 0.1f, 1),
                         Stored(0.8f, 0.8f, 0.1f, 0.1f, 2)}),
                Picture("V", Orientation::Vertical, {Stored(0.5f, 0.5f, 0.1f, 0.1f, 0)})});
    // No localisation service in this scene: the key's fallback stands for the word.
    Text* count = screen.root->FindDeep("PictureCount")->GetComponent<Text>();
    EXPECT_EQ(count->GetText(), "@pictures.pictures 1/2");
    EXPECT_EQ(screen.totalDifferences->MarkCount(), 3u);
    EXPECT_EQ(screen.totalDifferences->CheckedCount(), 0);
    // Finding the last difference first shows that the mark is chosen by the difference's id and
    // not by how many have been found.
    PlayerFinds(round.Pictures[0], 2);
    EXPECT_TRUE(screen.totalDifferences->Mark(2)->StatusMark());
    EXPECT_EQ(screen.root->FindDeep("TotalDifferences")->FindDeep("Count")->GetComponent<Text>()->GetText(), "1");
    DifferencesData found;
    found.currentId = 7; // no such difference: ignored
    bus->Fire(PlayerMatchFoundSignal{found, {}});
    EXPECT_EQ(screen.totalDifferences->CheckedCount(), 1);

    // The counters start over with the new picture: it has one difference, so one mark is left and
    // the earlier find no longer counts.
    bus->Fire(PictureSwitchedSignal{1, 2, &round.Pictures[1]});
    bus->Fire(UpdatePictureUiSignal{});
    EXPECT_EQ(count->GetText(), "@pictures.pictures 2/2");
    EXPECT_EQ(screen.totalDifferences->MarkCount(), 1u);
    EXPECT_EQ(screen.totalDifferences->CheckedCount(), 0);
}

TEST_F(GameplayScreenTest, TheExitWindowGivesTheMatchUpOnlyWhenLeaveIsPressed) {
    int exits = 0;
    std::vector<bool> ignores;
    bus->Subscribe<ExitAndLoseGameSignal>([&](const ExitAndLoseGameSignal&) { ++exits; }).Release();
    bus->Subscribe<IgnoreClicksSignal>([&](const IgnoreClicksSignal& s) { ignores.push_back(s.IgnoreClicks); }).Release();
    StartRound({Picture("H", Orientation::Horizontal, {Stored(0.5f, 0.5f, 0.1f, 0.1f, 0)})});
    // Drops whatever starting the match sent, so the list holds just what the exit window causes.
    ignores.clear();
    Node* exitButton = screen.root->FindDeep("ExitButton");
    Node* settingsButton = screen.root->FindDeep("SettingsButton");
    settingsButton->GetComponent<Button>()->Click();
    Seconds(0.6f);
    exitButton->GetComponent<Button>()->Click();
    Seconds(0.5f);
    EXPECT_TRUE(screen.exitWindow->IsOpened());
    screen.root->FindDeep("ContinueButton")->GetComponent<Button>()->Click();
    Seconds(0.5f);
    EXPECT_EQ(exits, 0);
    // Opening the window sends true and closing it sends false, so clicks are ignored for as long
    // as it is open.
    EXPECT_EQ(ignores, (std::vector<bool>{true, false}));
    // The second opening goes by signal instead of through the settings panel and its exit button.
    bus->Fire(OpenExitConfirmWindowSignal{});
    Seconds(0.5f);
    screen.root->FindDeep("LeaveButton")->GetComponent<Button>()->Click();
    EXPECT_EQ(exits, 0) << "only once the window has closed";
    Seconds(0.5f);
    EXPECT_EQ(exits, 1);
    // Leaving closes the window like continuing does, so clicks are released again here too.
    EXPECT_EQ(ignores, (std::vector<bool>{true, false, true, false}));
}

} // namespace
} // namespace twinspot
