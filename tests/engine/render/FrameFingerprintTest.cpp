/*
 * Builds a small scene, draws it through SDL's software renderer and checks the fingerprint that
 * UiRenderer computes from the frame's draw list. The fixture owns the surface and renderer, and
 * Print() rebuilds the draw list before it asks for the fingerprint. One test applies a single
 * change per case and expects another value, taking a new scene between cases. The other looks at
 * the surface's bytes to show that computing a fingerprint leaves no pixels behind and does not
 * keep the following Draw from drawing.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "scene/StageFixture.h"

namespace twinspot {
namespace {

// A software renderer drawing into a surface of its own, and a small scene: a tinted image inside a
// clipping panel and a line of text.
class FrameFingerprintTest : public test::StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        engine->GetScreen().SetSize(540, 960);
        Canvas::FitRootsToScreen(*stage);
        // The surface has the same 540 x 960 size as the screen set above, so scene positions in
        // screen pixels land on it.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        sdlRenderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdlRenderer, nullptr);
        renderer = std::make_unique<Renderer>(sdlRenderer);
        panel = Box("Panel", {270, 480}, {600, 600});
        panel->AddComponent<RectMask>();
        group = panel->AddComponent<CanvasGroup>();
        // The picture shares the panel's centre and is smaller both ways, so the mask cuts nothing
        // off it at the start.
        picture = Box("Picture", {270, 480}, {300, 200}, panel);
        image = picture->AddComponent<Image>();
        image->SetSprite(Sprite::Create(Texture::Solid(30, 20, 0xFF0000FFu)));
        label = Box("Label", {270, 200}, {800, 120})->AddComponent<Text>();
        label->SetText("04:59");
        label->SetFontSize(60.0f);
    }
    // Tears down in reverse order of use: Renderer wraps the SDL renderer, which in turn draws
    // into the surface. The pointers start out null, so the checks cover a first SetUp that
    // stopped at an assertion.
    void TearDown() override {
        renderer.reset();
        if (sdlRenderer != nullptr) {
            SDL_DestroyRenderer(sdlRenderer);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        StageFixture::TearDown();
    }
    // The fingerprint is taken from the draw list, not from the nodes, so without the rebuild a
    // change to a component would not show in it.
    std::uint64_t Print() {
        frame->RebuildDrawList();
        return UiRenderer::Fingerprint(*renderer, frame->DrawList());
    }

    // The fixture owns the surface and the SDL renderer. The node and component pointers below are
    // not released here, and each SetUp assigns them again.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<Renderer> renderer;
    Node* panel = nullptr;
    CanvasGroup* group = nullptr;
    Node* picture = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;
};

TEST_F(FrameFingerprintTest, EveryVisibleChangeGivesAnotherPrintAndNoChangeTheSame) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The lambdas capture this and read image, picture and the rest when they are called. That
    // keeps the list usable after TearDown and SetUp have replaced those objects.
    const std::vector<Case> cases = {
        {"the image's colour", [this] { image->SetColor(Color{0.5f, 1.0f, 1.0f, 1.0f}); }},
        {"the image's tint (a pressed button)", [this] { image->SetTint(Color{0.8f, 0.8f, 0.8f, 1.0f}); }},
        {"the image moved by half a pixel", [this] { picture->SetPosition(Vector3(Vector2{270.5f, 480.0f})); }},
        {"the image scaled", [this] { picture->SetLocalScale({1.1f, 1.1f, 1.0f}); }},
        {"another sprite of the same size and colour",
         [this] { image->SetSprite(Sprite::Create(Texture::Solid(30, 20, 0xFF0000FFu))); }},
        {"the group's alpha (a fade)", [this] { group->SetAlpha(0.5f); }},
        {"the clipping panel resized", [this] { panel->SetFixed({0.0f, 0.0f}, {500.0f, 600.0f}); }},
        {"the text, same length", [this] { label->SetText("04:58"); }},
        {"the text's colour", [this] { label->SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f}); }},
        {"the image hidden", [this] { picture->SetActive(false); }},
        {"the screen taller (the canvas scales)", [this] { engine->GetScreen().SetSize(540, 1200); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint64_t before = Print();
        EXPECT_EQ(Print(), before) << "an unchanged picture keeps its print";
        c.change();
        EXPECT_NE(Print(), before);
        // A fresh scene for the next case.
        TearDown();
        // gtest runs TearDown once more after the body, so each pass has to end with a scene set
        // up again.
        SetUp();
    }
}

TEST_F(FrameFingerprintTest, APrintDrawsNothingAndTheNextDrawStillDraws) {
    // Clears pitch times height bytes, which includes padding at the row ends, because the
    // comparisons below cover the same range.
    std::memset(surface->pixels, 0, static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h));
    Print();
    // This points at the live surface, not at a copy, so the second comparison sees what Draw has
    // written in between.
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    const std::vector<std::uint8_t> blank(static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h), 0);
    EXPECT_EQ(std::memcmp(pixels, blank.data(), blank.size()), 0) << "the print pass touched the surface";
    UiRenderer::Draw(*renderer, frame->DrawList());
    EXPECT_NE(std::memcmp(pixels, blank.data(), blank.size()), 0) << "drawing after a print draws again";
}

} // namespace
} // namespace twinspot
