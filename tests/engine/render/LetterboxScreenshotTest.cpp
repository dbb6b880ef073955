/*
 * Draws scenes into an offscreen target and compares single pixels or pixel counts with positions
 * worked out by hand. The fixture sets the screen to half the reference size, so a length in
 * canvas units is halved to get pixels; one test switches to the full reference size. A typical
 * test adds nodes to the canvas, calls Render(), which rebuilds the draw list and draws it, and
 * then reads the surface through PixelAt() with y pointing up. Loops that add a node per case
 * destroy it and call Step() before the next one, as the cases use the same part of the screen. A
 * test of the text splitter needs no drawing and runs without the fixture.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/log/Log.h"
#include "engine/headless/OffscreenTarget.h"
#include "engine/render/FontCache.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/InlineSprites.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRuns.h"
#include "TempFolder.h"
#include "scene/StageFixture.h"

namespace twinspot {
namespace {

struct Rgba {
    int r, g, b, a;
};

// The pixel whose square covers screen point (x + 0.5, y + 0.5), y up.
Rgba PixelAt(SDL_Surface* surface, int x, int y) {
    // Surface rows run downwards while y runs upwards: on a 960-pixel surface y = 0 reads row 959
    // and y = 959 reads row 0. Nothing checks the range, so x and y have to lie on the surface.
    const int row = surface->h - 1 - y;
    // Rows are reached through pitch because they may be padded. A pixel is four bytes, read in
    // the order red, green, blue, alpha.
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + row * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The gap between 60 and 200 leaves room for rounding, while a blended pixel counts as neither
// colour: an even mix of red and green is about (128, 128, 0). Alpha is not looked at.
bool IsRed(Rgba c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool IsGreen(Rgba c) { return c.g > 200 && c.r < 60 && c.b < 60; }

class LetterboxScreenshotTest : public test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        engine->GetScreen().SetSize(540, 960); // half the reference: two canvas units per pixel
        Canvas::FitRootsToScreen(*stage);
        // A 200 x 100 red image (2:1).
        red = Sprite::Create(Texture::Solid(200, 100, 0xFF0000FFu));
    }

    // A green element of size units (canvas units) with its pivot at a screen pixel, holding the red
    // image fitted with its aspect ratio kept.
    Node* Element(Vector2 pivotAt, Vector2 size, Vector2 pivot) {
        Node* node = canvas->AddChild("Element");
        node->SetPivot(pivot);
        node->SetFixed({0.0f, 0.0f}, size);
        node->SetPosition(Vector3(pivotAt));
        node->AddComponent<Image>()->SetColor(Color{0.0f, 1.0f, 0.0f, 1.0f});
        Node* picture = node->AddChild("Picture");
        // The picture has the element's pivot, and the fitted image stays at that pivot. With the
        // pivot at the right, an element spanning 200 to 400 pixels holds the image at 300 to 400,
        // and the whole band is on the left.
        picture->SetPivot(pivot);
        // The picture stretches over the whole green element, so green shows exactly where the
        // fitted image leaves its rectangle uncovered.
        picture->SetStretch();
        auto* image = picture->AddComponent<Image>();
        image->SetSprite(red);
        image->SetPreserveAspect(true);
        return node;
    }

    // Rebuilds the list first so that changes made to nodes since the last call are drawn. The
    // surface returned is the target's own; callers read it while the target lives and do not free
    // it.
    SDL_Surface* Render(OffscreenTarget& target) {
        frame->RebuildDrawList();
        target.Draw(frame->DrawList());
        return target.Surface();
    }

    std::shared_ptr<Sprite> red;
};

TEST_F(LetterboxScreenshotTest, TheDrawnImageSitsExactlyInTheFittedRectangle) {
    struct Case {
        const char* what;
        Vector2 pivotAt; // screen pixels
        Vector2 size; // canvas units (2 per pixel)
        Vector2 pivot;
        int left, right, bottom, top; // expected drawn edges in screen pixels
    };
    // Image aspect a = 0.5. Wider element 400 x 100 units (e = 0.25 < a): drawn width h / a = 200 units,
    // ox = (w - (e / a) w) px. Taller element 200 x 400 units (e = 2 > a): drawn height a w = 100 units,
    // oy = (h - (a / e) h) py.
    const Case cases[] = {
        {"wider, centred", {270, 480}, {400, 100}, {0.5f, 0.5f}, 220, 320, 455, 505},
        {"wider, pivot at the right", {400, 300}, {400, 100}, {1.0f, 0.5f}, 300, 400, 275, 325},
        {"taller, centred", {270, 480}, {200, 400}, {0.5f, 0.5f}, 220, 320, 455, 505},
        {"taller, pivot at the bottom", {270, 100}, {200, 400}, {0.5f, 0.0f}, 220, 320, 100, 150},
    };
    OffscreenTarget target(540, 960);
    ASSERT_TRUE(target.Valid());
    for (const auto& c : cases) {
        Node* element = Element(c.pivotAt, c.size, c.pivot);
        SDL_Surface* s = Render(target);
        const int midX = (c.left + c.right) / 2;
        const int midY = (c.bottom + c.top) / 2;
        // PixelAt(x) covers x to x + 1, so with edges at 220 and 320 the image's outermost columns
        // are 220 and 319. Sampling 221 and 318 leaves one pixel of slack on each side, and the
        // band checks below keep the same distance outside, at 218 and 321.
        EXPECT_TRUE(IsRed(PixelAt(s, c.left + 1, midY))) << c.what << ": just inside the left edge";
        EXPECT_TRUE(IsRed(PixelAt(s, c.right - 2, midY))) << c.what << ": just inside the right edge";
        EXPECT_TRUE(IsRed(PixelAt(s, midX, c.bottom + 1))) << c.what << ": just inside the bottom edge";
        EXPECT_TRUE(IsRed(PixelAt(s, midX, c.top - 2))) << c.what << ": just inside the top edge";
        const Rect bounds = element->WorldBounds();
        // 2.0 is the image's own width over height. An element of 400 x 100 gives 4, so the bands
        // lie left and right; 200 x 400 gives 0.5, so they lie above and below.
        const bool bandsLeftRight = c.size.x / c.size.y > 2.0f;
        if (bandsLeftRight) {
            // A band exists only where the image stops short of the element. With the pivot at the
            // right, both right edges are at 400, so the check on that side is skipped.
            if (c.left > static_cast<int>(bounds.x) + 1) {
                EXPECT_TRUE(IsGreen(PixelAt(s, c.left - 2, midY))) << c.what << ": band left of the image";
            }
            if (c.right < static_cast<int>(bounds.XMax()) - 1) {
                EXPECT_TRUE(IsGreen(PixelAt(s, c.right + 1, midY))) << c.what << ": band right of the image";
            }
        } else {
            if (c.bottom > static_cast<int>(bounds.y) + 1) {
                EXPECT_TRUE(IsGreen(PixelAt(s, midX, c.bottom - 2))) << c.what << ": band below the image";
            }
            // This needs no guard, since both taller cases leave room above: the image ends at 505
            // of 580 when centred, and at 150 of 300 with the pivot at the bottom.
            EXPECT_TRUE(IsGreen(PixelAt(s, midX, c.top + 1))) << c.what << ": band above the image";
        }
        // And the mapping code agrees with what was drawn.
        Node* picture = element->Child(0);
        // DrawRect works in the picture's local units, so its corners go through TransformPoint
        // before they are compared with pixel edges. In the first case 200 x 100 units become 100
        // x 50 pixels.
        const Rect fitted = picture->GetComponent<Image>()->DrawRect(picture->GetRect());
        const Vector2 lowerLeft = picture->TransformPoint(fitted.Min());
        const Vector2 upperRight = picture->TransformPoint(fitted.Max());
        EXPECT_NEAR(lowerLeft.x, static_cast<float>(c.left), 1e-3f) << c.what;
        EXPECT_NEAR(lowerLeft.y, static_cast<float>(c.bottom), 1e-3f) << c.what;
        EXPECT_NEAR(upperRight.x, static_cast<float>(c.right), 1e-3f) << c.what;
        EXPECT_NEAR(upperRight.y, static_cast<float>(c.top), 1e-3f) << c.what;
        // The old element has to leave the canvas first, because the next case samples an area
        // that overlaps it.
        Node::Destroy(element);
        Step();
    }
}

TEST_F(LetterboxScreenshotTest, MissingFontsAndImagesAreReportedOnceAndDrawNothing) {
    // The capture starts before the first load, so that the one expected report of each missing
    // file falls within it.
    ScopedLogCapture log;
    const std::string missingImage = "/nonexistent/twinspot/picture.png";
    EXPECT_EQ(Sprite::Load(missingImage), nullptr);
    EXPECT_EQ(Sprite::Load(missingImage), nullptr);

    Node* node = canvas->AddChild("Label");
    node->SetStretch();
    auto* text = node->AddComponent<Text>();
    text->SetText("Привет");
    text->SetFontPath("/nonexistent/twinspot/font.ttf");
    OffscreenTarget target(540, 960);
    Render(target);
    // The second draw needs the same missing font again, which is what makes the count of one
    // below meaningful.
    Render(target);
    std::size_t imageLines = 0;
    std::size_t fontLines = 0;
    for (const auto& line : log.Lines()) {
        // Counts lines, not occurrences, so a message that names the path twice still adds one.
        imageLines += line.text.find(missingImage) != std::string::npos ? 1u : 0u;
        fontLines += line.text.find("font.ttf") != std::string::npos ? 1u : 0u;
    }
    EXPECT_EQ(imageLines, 1u);
    EXPECT_EQ(fontLines, 1u);
}

TEST_F(LetterboxScreenshotTest, TextIsDrawnInsideItsRectangleAndScreenshotsAreWritten) {
    Node* node = canvas->AddChild("Label");
    node->SetFixed({0.5f, 0.5f}, {800, 200});
    auto* text = node->AddComponent<Text>();
    text->SetText("Отличия Differences");
    text->SetFontSize(80.0f);
    text->SetAlignment(TextAlignment::MiddleCenter);
    text->SetColor(Color{1.0f, 1.0f, 0.0f, 1.0f});
    OffscreenTarget target(540, 960);
    SDL_Surface* s = Render(target);
    int yellow = 0;
    int outside = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 540; ++x) {
            const Rgba c = PixelAt(s, x, y);
            // Yellow is strong in red and green and weak in blue. Faint pixels at the smoothed
            // edges of letters fall below 128 and are not counted, inside or outside.
            const bool lit = c.r > 128 && c.g > 128 && c.b < 100;
            // 800 x 200 units are 400 x 100 pixels around the centre (270, 480), which gives x 70
            // to 469 and y 430 to 529.
            const bool inRect = x >= 70 && x < 470 && y >= 430 && y < 530;
            yellow += lit && inRect ? 1 : 0;
            outside += lit && !inRect ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 500);
    EXPECT_EQ(outside, 0);

    test::TempFolder folder;
    // The test never creates the folder "made", so the save succeeds only if SavePng creates
    // missing parent folders.
    const auto path = folder.Path() / "made" / "shot.png";
    std::string error;
    ASSERT_TRUE(target.SavePng(path.string(), error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

TEST_F(LetterboxScreenshotTest, CyrillicLettersAreDrawnAsTheirOwnGlyphs) {
    TTF_Font* font = FontCache::Main().Get(FontCache::DEFAULT_FONT, 40);
    ASSERT_NE(font, nullptr) << FontCache::DEFAULT_FONT << " (Debian package fonts-dejavu-core)";
    int missing = 0;
    // These 64 code points follow one another without a gap. Ё and ё lie outside the range, so
    // they are looked up separately below.
    for (Uint32 code = 0x0410; code <= 0x044F; ++code) { // А..я
        missing += TTF_GlyphIsProvided32(font, code) != 0 ? 0 : 1;
    }
    missing += TTF_GlyphIsProvided32(font, 0x0401) != 0 ? 0 : 1; // Ё
    missing += TTF_GlyphIsProvided32(font, 0x0451) != 0 ? 0 : 1; // ё
    EXPECT_EQ(missing, 0);

    // Drawn, letters that a missing glyph or a wrong decoding would turn into the same boxes differ.
    OffscreenTarget target(540, 960);
    Node* node = canvas->AddChild("Letter");
    node->SetFixed({0.5f, 0.5f}, {400, 400});
    auto* text = node->AddComponent<Text>();
    text->SetFontSize(300.0f);
    text->SetAlignment(TextAlignment::MiddleCenter);
    std::vector<std::vector<bool>> masks;
    for (const char* letter : {"Ж", "Щ", "Ф", "W"}) {
        text->SetText(letter);
        SDL_Surface* s = Render(target);
        std::vector<bool> mask;
        // The window is the node's own rectangle: 400 x 400 units are 200 x 200 pixels, from (170,
        // 380). Each mask is filled in the same scan order, so index k means the same pixel in all
        // of them.
        for (int y = 380; y < 580; ++y) {
            for (int x = 170; x < 370; ++x) {
                mask.push_back(PixelAt(s, x, y).r > 128);
            }
        }
        masks.push_back(std::move(mask));
    }
    // Each pair is compared once, six pairs for four letters. The first check matters as well: a
    // mask with nothing lit could still differ from the others and pass the pair check.
    for (std::size_t i = 0; i < masks.size(); ++i) {
        EXPECT_GT(std::count(masks[i].begin(), masks[i].end(), true), 1000) << "letter " << i << " is drawn";
        for (std::size_t j = i + 1; j < masks.size(); ++j) {
            std::size_t different = 0;
            for (std::size_t k = 0; k < masks[i].size(); ++k) {
                different += masks[i][k] != masks[j][k] ? 1u : 0u;
            }
            EXPECT_GT(different, 500u) << "letters " << i << " and " << j;
        }
    }
}

TEST_F(LetterboxScreenshotTest, SlicedAndFilledImagesDrawTheirParts) {
    // A 30 x 30 red sprite with 10-pixel borders whose corners are cut away (transparent).
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(pixels, nullptr);
    // SDL_FillRect overwrites pixels instead of blending, so the transparent fills that follow
    // really cut the corners out of the opaque red.
    SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 255, 0, 0, 255));
    for (const SDL_Rect corner : {SDL_Rect{0, 0, 4, 4}, SDL_Rect{26, 0, 4, 4}, SDL_Rect{0, 26, 4, 4}, SDL_Rect{26, 26, 4, 4}}) {
        SDL_FillRect(pixels, &corner, SDL_MapRGBA(pixels->format, 0, 0, 0, 0));
    }
    auto panel = std::make_shared<Sprite>(Texture::FromSurface(pixels), Rect{0, 0, 30, 30}, SpriteBorder{10, 10, 10, 10});
    OffscreenTarget target(540, 960);

    // Sliced into 400 x 200 units (200 x 100 pixels) at the centre: the cut corners stay 4 units (2 pixels).
    Node* sliced = canvas->AddChild("Sliced");
    sliced->SetFixed({0.5f, 0.5f}, {400, 200});
    auto* slicedImage = sliced->AddComponent<Image>();
    slicedImage->SetSprite(panel);
    slicedImage->SetType(Image::Type::Sliced);
    SDL_Surface* s = Render(target);
    // The element runs from (170, 430) to (370, 530), and the cut takes pixels 170 and 171 by 430
    // and 431. If the whole sprite were stretched instead of sliced, the cut would grow to about
    // 27 x 13 pixels and (173, 433) would not be red.
    EXPECT_FALSE(IsRed(PixelAt(s, 170, 430))) << "the cut corner";
    EXPECT_TRUE(IsRed(PixelAt(s, 173, 433))) << "just inside the corner";
    EXPECT_TRUE(IsRed(PixelAt(s, 270, 431))) << "the middle of the bottom edge";
    EXPECT_TRUE(IsRed(PixelAt(s, 270, 480))) << "the centre";
    Node::Destroy(sliced);
    Step();

    struct FillCase {
        const char* what;
        Image::FillMethod method;
        bool fromEnd;
        float amount;
        std::array<int, 2> lit;
        std::array<int, 2> dark;
    };
    // A 200 x 200 pixel element from (170, 380) to (370, 580).
    const FillCase fills[] = {
        {"horizontal quarter", Image::FillMethod::Horizontal, false, 0.25f, {{190, 480}}, {{230, 480}}},
        {"vertical half from the top", Image::FillMethod::Vertical, true, 0.5f, {{270, 560}}, {{270, 440}}},
        {"radial quarter, clockwise from the top", Image::FillMethod::Radial360, false, 0.25f, {{330, 540}}, {{210, 540}}},
    };
    for (const auto& f : fills) {
        Node* node = canvas->AddChild("Filled");
        node->SetFixed({0.5f, 0.5f}, {400, 400});
        node->SetAnchoredPosition({0, 0});
        auto* image = node->AddComponent<Image>();
        // No sprite is set, so this also covers filling an image that has a colour alone.
        image->SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
        image->SetType(Image::Type::Filled);
        image->SetFillMethod(f.method);
        image->SetFillFromEnd(f.fromEnd);
        image->SetFillAmount(f.amount);
        s = Render(target);
        EXPECT_TRUE(IsRed(PixelAt(s, f.lit[0], f.lit[1]))) << f.what;
        EXPECT_FALSE(IsRed(PixelAt(s, f.dark[0], f.dark[1]))) << f.what;
        Node::Destroy(node);
        Step();
    }
}

// SDL's software rasteriser overflows (and used to crash) on textured triangles whose area times the
// texture's size passes 2^28; the renderer splits such quads. A 800 x 600 picture, red on its left half and
// green on its right, drawn twice its size at the reference screen size, partly off screen and masked.
TEST_F(LetterboxScreenshotTest, LargeTexturedQuadsDrawWholeOnTheSoftwareRenderer) {
    // Replaces the half-size screen from SetUp, so one canvas unit is now one pixel. The quad
    // covers 1600 x 1200 pixels; half of it, 960,000 pixels, times the texture's width of 800 is
    // 768 million, well past 2^28, about 268 million.
    engine->GetScreen().SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
    Canvas::FitRootsToScreen(*stage);
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(pixels, nullptr);
    SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 255, 0, 0, 255));
    const SDL_Rect rightHalf{400, 0, 400, 600};
    SDL_FillRect(pixels, &rightHalf, SDL_MapRGBA(pixels->format, 0, 255, 0, 255));
    const auto halves = Sprite::Create(Texture::FromSurface(pixels));

    struct Case {
        const char* what;
        float rotation;
        bool masked;
        Image::Type type;
    };
    const Case cases[] = {
        {"plain", 0.0f, false, Image::Type::Simple},
        {"in a mask", 0.0f, true, Image::Type::Simple},
        {"turned", 30.0f, false, Image::Type::Simple},
        {"radially filled", 0.0f, false, Image::Type::Filled},
    };
    OffscreenTarget target(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
    ASSERT_TRUE(target.Valid());
    for (const auto& c : cases) {
        // The mask is 440 x 380 at (50, 820); the picture's centre sits at (360, 1010).
        Node* mask = Box("Mask", {270, 1010}, {440, 380});
        // The mask node is there in every case and only the clipping is optional, so the picture's
        // position does not depend on it.
        if (c.masked) {
            mask->AddComponent<RectMask>();
        }
        Node* picture = mask->AddChild("Picture");
        // The offset of 90 moves the centre from 270 to 360. At twice its size the picture spans x
        // -440 to 1160 and y 410 to 1610, so it passes both the left and the right side of the
        // screen.
        picture->SetFixed({0.5f, 0.5f}, {800, 600}, {90, 0});
        picture->SetLocalScale(2.0f);
        picture->SetLocalRotation(c.rotation);
        auto* image = picture->AddComponent<Image>();
        image->SetSprite(halves);
        image->SetType(c.type);
        image->SetFillMethod(Image::FillMethod::Radial360);
        // A full radial fill covers the whole picture, so the filled case can share the
        // expectations of the others.
        image->SetFillAmount(1.0f);
        SDL_Surface* s = Render(target);

        int wrong = 0;
        int drawn = 0;
        // Every seventh pixel in both directions gives 155 x 275 samples, enough to hit missing
        // pieces of a split quad without reading every pixel.
        for (int y = 0; y < Screen::REFERENCE_HEIGHT; y += 7) {
            for (int x = 0; x < Screen::REFERENCE_WIDTH; x += 7) {
                // Half a pixel is added to ask about the pixel's centre. The local point has
                // rotation and scale undone, so one inside test with half sizes 400 and 300 also
                // serves the turned picture.
                const Vector2 at{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                Vector2 local;
                ASSERT_TRUE(picture->ScreenPointToLocalPoint(at, local));
                // Two pixels of slack around every edge for filtering and rounding.
                const Vector2 dm{std::fabs(at.x - 270.0f), std::fabs(at.y - 1010.0f)};
                const Vector2 dp{std::fabs(local.x), std::fabs(local.y)};
                // Mask distances are in screen pixels and picture distances in local units, where
                // one unit is two pixels. The last condition skips the line where red meets green,
                // since filtering mixes the two there.
                if ((c.masked && (std::fabs(dm.x - 220.0f) < 2.0f || std::fabs(dm.y - 190.0f) < 2.0f)) ||
                    std::fabs(dp.x - 400.0f) < 1.0f || std::fabs(dp.y - 300.0f) < 1.0f || dp.x < 1.0f) {
                    continue;
                }
                const bool inside = dp.x < 400.0f && dp.y < 300.0f && (!c.masked || (dm.x < 220.0f && dm.y < 190.0f));
                const Rgba colour = PixelAt(s, x, y);
                if (inside) {
                    ++drawn;
                    // Left of the picture's centre has to be red and right of it green, so a piece
                    // drawn with the wrong part of the texture is counted too.
                    wrong += (local.x < 0.0f ? IsRed(colour) : IsGreen(colour)) ? 0 : 1;
                } else {
                    // Outside the picture or its mask neither colour may show, which catches
                    // pieces that spill over or escape the clipping.
                    wrong += IsRed(colour) || IsGreen(colour) ? 1 : 0;
                }
            }
        }
        // Keeps a case from passing with hardly any inside samples. The masked case has the
        // fewest: 440 x 380 pixels at one in 49 is about 3,400.
        EXPECT_GT(drawn, 1000) << c.what;
        EXPECT_EQ(wrong, 0) << c.what << ": pixels of the wrong colour";
        Node::Destroy(mask);
        Step();
    }
}

TEST_F(LetterboxScreenshotTest, ALiftedCanvasIsDrawnAboveLaterSiblingsAndOutsideItsMask) {
    OffscreenTarget target(540, 960);
    // 200 x 200 units = 100 x 100 pixels at the centre of the screen.
    const auto square = [this](const char* name, Color color, Node* parent) {
        Node* node = parent->AddChild(name);
        node->SetFixed({0.5f, 0.5f}, {200, 200});
        // The position is given in screen pixels, so the square lands at the screen's centre even
        // when its parent is the small mask in the corner.
        node->SetPosition(Vector3(Vector2{270, 480}));
        node->AddComponent<Image>()->SetColor(color);
        return node;
    };
    // The lifted square sits in a tiny mask far from it, and a green cover comes after it.
    Node* mask = canvas->AddChild("Mask");
    mask->SetFixed({0.0f, 0.0f}, {20, 20}, {40, 40});
    mask->AddComponent<RectMask>();
    Node* lifted = square("Lifted", Color{1, 0, 0, 1}, mask);
    auto* liftedCanvas = lifted->AddComponent<Canvas>();
    // The cover shrinks to 100 x 100 units, 50 x 50 pixels. It hides the lifted square at the
    // centre but leaves a red border 25 pixels wide.
    square("Cover", Color{0, 1, 0, 1}, canvas)->SetSizeDelta({100, 100});

    struct Case {
        bool overrideSorting;
        int order;
        bool redAtCentre;
        bool redAtEdge;
    };
    const Case cases[] = {
        {false, 0, false, false}, // clipped away by its mask
        {true, -1, false, true}, // its own layer, outside the mask, below the canvas it came from
        {true, 0, true, true}, // the same order: after the layer it came from
        {true, 3, true, true}, // lifted above the rest
    };
    // The nodes are shared by all cases. Each case sets both properties, so none depends on what
    // the one before left behind.
    for (const auto& c : cases) {
        liftedCanvas->SetOverrideSorting(c.overrideSorting);
        liftedCanvas->SetSortingOrder(c.order);
        SDL_Surface* s = Render(target);
        EXPECT_EQ(IsRed(PixelAt(s, 270, 480)), c.redAtCentre) << c.overrideSorting << " " << c.order;
        // (225, 435) lies in the lifted square, which starts at (220, 430), but outside the cover,
        // which starts at (245, 455). Red here means the square is drawn at all; red at the centre
        // means it is drawn above the cover.
        EXPECT_EQ(IsRed(PixelAt(s, 225, 435)), c.redAtEdge) << c.overrideSorting << " " << c.order;
        EXPECT_EQ(IsGreen(PixelAt(s, 270, 480)), !c.redAtCentre) << c.overrideSorting << " " << c.order;
    }
}

TEST_F(LetterboxScreenshotTest, SlicedPanelsAtFractionalSizesHaveNoSeams) {
    const auto panel = std::make_shared<Sprite>(Texture::Solid(30, 30, 0xFF0000FFu), Rect{0, 0, 30, 30},
                                                SpriteBorder{10, 10, 10, 10});
    OffscreenTarget target(540, 960);
    Node* node = canvas->AddChild("Panel");
    // 261 x 111 units are 130.5 x 55.5 pixels, so even at scale 1 the edges between slices do not
    // all fall on whole pixels.
    node->SetFixed({0.5f, 0.5f}, {261, 111});
    auto* image = node->AddComponent<Image>();
    image->SetSprite(panel);
    image->SetType(Image::Type::Sliced);
    for (const float scale : {1.0f, 1.07f, 1.13f, 1.15f, 0.93f}) {
        for (const float shift : {0.0f, 0.3f, 0.77f}) {
            node->SetLocalScale(scale);
            node->SetAnchoredPosition({shift, shift});
            SDL_Surface* s = Render(target);
            const Rect bounds = node->WorldBounds();
            int gaps = 0;
            // Skips edge pixels that are only partly covered. At scale 1 without a shift the panel
            // spans x 204.75 to 335.25, and the loop reads 206 to 333. This row crosses the seams
            // between left, middle and right; the column below crosses those between bottom,
            // middle and top.
            for (int x = static_cast<int>(std::ceil(bounds.x)) + 1; x < static_cast<int>(bounds.XMax()) - 1; ++x) {
                gaps += IsRed(PixelAt(s, x, 480)) ? 0 : 1;
            }
            for (int y = static_cast<int>(std::ceil(bounds.y)) + 1; y < static_cast<int>(bounds.YMax()) - 1; ++y) {
                gaps += IsRed(PixelAt(s, 270, y)) ? 0 : 1;
            }
            EXPECT_EQ(gaps, 0) << "scale " << scale << ", shifted " << shift;
        }
    }
}

TEST(TextRunsTest, SpriteTagsSplitTheTextAndOtherBracketsStay) {
    // Covers a quoted name, an unquoted name and the short form with an equals sign. The second
    // line starts and ends with a tag, and its three runs show that no empty text run is added
    // there.
    const auto lines = SplitTextRuns("Win <sprite name=\"coin\"> 5\n<sprite=gem>x<b>y</b><sprite name=star>");
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 3u);
    EXPECT_EQ(lines[0][0].text, "Win ");
    EXPECT_TRUE(lines[0][1].isSprite);
    EXPECT_EQ(lines[0][1].text, "coin");
    EXPECT_EQ(lines[0][2].text, " 5");
    ASSERT_EQ(lines[1].size(), 3u);
    EXPECT_EQ(lines[1][0].text, "gem");
    EXPECT_EQ(lines[1][1].text, "x<b>y</b>");
    EXPECT_EQ(lines[1][2].text, "star");
    EXPECT_FALSE(HasSpriteTags("<spr name=x>"));
}

TEST_F(LetterboxScreenshotTest, InlineSpritesKeepTheirColourInsideATintedText) {
    // Pure green under a pure red text colour is a sharp test: multiplied by the tint, the sprite
    // would turn black and no green pixel would be left.
    InlineSprites::Register("coin", Sprite::Create(Texture::Solid(32, 32, 0x00FF00FFu)));
    Node* node = canvas->AddChild("Label");
    node->SetFixed({0.5f, 0.5f}, {900, 200});
    auto* text = node->AddComponent<Text>();
    text->SetText("Coins <sprite name=coin> 25 <sprite name=missing>");
    text->SetFontSize(80.0f);
    text->SetAlignment(TextAlignment::MiddleCenter);
    text->SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
    ScopedLogCapture log;
    OffscreenTarget target(540, 960);
    SDL_Surface* s = Render(target);
    int green = 0;
    int redPixels = 0;
    // The loops cover the label's rectangle: 900 x 200 units are 450 x 100 pixels around the
    // centre, so x 45 to 494 and y 430 to 529.
    for (int y = 430; y < 530; ++y) {
        for (int x = 45; x < 495; ++x) {
            const Rgba c = PixelAt(s, x, y);
            green += IsGreen(c) ? 1 : 0;
            redPixels += IsRed(c) ? 1 : 0;
        }
    }
    EXPECT_GT(green, 300) << "the sprite is drawn in its own colour";
    EXPECT_GT(redPixels, 200) << "the words in the text's colour";
    EXPECT_TRUE(log.Contains("inline sprite 'missing'"));
    // The registration is made through static calls and does not belong to the fixture, so it is
    // cleared here to keep "coin" out of later tests.
    InlineSprites::Clear();
}

} // namespace
} // namespace twinspot
