/*
 * Assembles the gameplay screen under a canvas: a picture area with two alternative image-pair
 * views, inactive templates, counters, panels and windows, several of them made by other builders.
 * Build fills a Screen with pointers as it goes, then copies most of them, along with the marker
 * templates and counter texts, into the elements of the UIGameplay component on the root. That
 * component is injected only after its elements are set, and the filled Screen goes back to the
 * caller.
 */
#include "scenes/gameplay/GameplayScreenBuilder.h"

#include <string>
#include <vector>

#include "core/di/Container.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRoot.h"
#include "engine/ui/Text.h"
#include "engine/ui/SceneKit.h"
#include "scenes/gameplay/GameplayWindowsBuilder.h"
#include "scenes/gameplay/MarkerArt.h"
#include "scenes/gameplay/RoundInfoBuilder.h"
#include "scenes/gameplay/SceneArt.h"
#include "scenes/gameplay/SettingsPanelBuilder.h"
#include "scenes/opponents/OpponentsPanelBuilder.h"
#include "scenes/opponents/TotalDifferencesBuilder.h"
#include "ui/gameplay/DiffVisualFX.h"
#include "ui/gameplay/ImageSetter.h"
#include "ui/gameplay/UIGameplay.h"
#include "ui/gameplay/UIMissIndicatorLayer.h"
#include "ui/gameplay/UIMissingIndicator.h"

namespace twinspot::GameplayScreenBuilder {
namespace {

using namespace SceneKit;

// The picture area: below the heads-up rows, above the booster bar.
constexpr float AREA_TOP = -360.0f;
constexpr float AREA_HEIGHT = 1340.0f;
constexpr float VIEW_WIDTH = 1080.0f;
// A horizontal pair: two 1040 x 660 elements stacked (4:3 images are pillarboxed a little).
constexpr Vector2 HORIZONTAL_IMAGE{1040.0f, 660.0f};
// A vertical pair: two 530 x 720 elements side by side (3:4 images are letterboxed a little).
constexpr Vector2 VERTICAL_IMAGE{530.0f, 720.0f};
// Both pairs only just fit the 1080 by 1340 area: two 660-high pictures and the gap make 1336, two
// 530-wide ones and the gap make 1076. Changing a size or the gap means checking these sums again.
constexpr float PAIR_GAP = 16.0f;

// The image keeps its proportions inside the element, and the dark frame shows wherever it does
// not reach: a 4:3 picture in 1040 by 660 is drawn 880 wide, which leaves 80 on each side.
Image* PictureElement(Node& view, const char* name, Vector2 size, Vector2 position) {
    Node* frame = Place(view, std::string(name) + "Frame", CENTER, size, position);
    Fill(*frame, SceneArt::PANEL_DARK)->SetRaycastTarget(false);
    Node* element = Stretch(*frame, name);
    Image* image = Fill(*element, Color::White());
    image->SetPreserveAspect(true);
    return image;
}

// Both views fill the same rectangle and so lie on top of each other. Each has a CanvasGroup of
// its own, handed to its ImageSetter with the two images, so that one can be shown without the
// other.
ImageSetter* BuildView(Node& area, const char* name, bool horizontal) {
    Node* view = Place(area, name, TOP, {VIEW_WIDTH, AREA_HEIGHT}, {0.0f, 0.0f});
    auto* group = view->AddComponent<CanvasGroup>();
    Image* first = nullptr;
    Image* second = nullptr;
    if (horizontal) {
        // Each centre lies half a picture and half a gap from the middle: (660 + 16) / 2 = 338, up
        // for the first image and down for the second.
        const float offset = (HORIZONTAL_IMAGE.y + PAIR_GAP) * 0.5f;
        first = PictureElement(*view, "Image1", HORIZONTAL_IMAGE, {0.0f, offset});
        second = PictureElement(*view, "Image2", HORIZONTAL_IMAGE, {0.0f, -offset});
    } else {
        // The same rule sideways: (530 + 16) / 2 = 273, with the first image on the left.
        const float offset = (VERTICAL_IMAGE.x + PAIR_GAP) * 0.5f;
        first = PictureElement(*view, "Image1", VERTICAL_IMAGE, {-offset, 0.0f});
        second = PictureElement(*view, "Image2", VERTICAL_IMAGE, {offset, 0.0f});
    }
    auto* setter = view->AddComponent<ImageSetter>();
    setter->SetElements(first, second, group);
    return setter;
}

Node* BuildMarker(Node& templates, const char* name, bool circle) {
    Node* marker = Place(templates, name, CENTER, {100.0f, 100.0f});
    Image* outline = Fill(*marker, SceneArt::MARKER, circle ? MarkerArt::Ring() : MarkerArt::Frame());
    outline->SetRaycastTarget(false);
    Node* sweep = Stretch(*marker, "Sweep");
    Image* mask = Fill(*sweep, SceneArt::MARKER.WithAlpha(0.22f));
    mask->SetRaycastTarget(false);
    mask->SetType(Image::Type::Filled);
    mask->SetFillMethod(Image::FillMethod::Radial360);
    // A rectangle keeps its outline visible while the sweep covers it with a faint tint. For a
    // circle the sweep draws the ring itself: the mask takes the ring sprite in full colour and
    // the outline turns transparent, since a complete ring underneath would show before the sweep
    // had drawn it.
    if (circle) {
        mask->SetSprite(MarkerArt::Ring());
        mask->SetColor(SceneArt::MARKER);
        outline->SetColor(SceneArt::MARKER.WithAlpha(0.0f));
    }
    auto* fx = marker->AddComponent<DiffVisualFX>();
    fx->SetMask(mask);
    fx->SetDuration(0.45f);
    // Stays inactive because it is a template for markers and not a marker on the picture.
    marker->SetActive(false);
    return marker;
}

UIMissIndicatorLayer* BuildIndicators(Node& root, Node& templates, UiArt* art) {
    Node* indicatorTemplate = Place(templates, "MissIndicator", CENTER, {120.0f, 120.0f});
    Image* image = Fill(*indicatorTemplate, Color::Rgb(255, 80, 80), SceneArt::Get(art, "miss_indicator"));
    image->SetRaycastTarget(false);
    indicatorTemplate->AddComponent<UIMissingIndicator>()->SetTiming(0.6f, 0.15f);
    indicatorTemplate->SetActive(false);
    // The layer spans the whole screen root, not just the picture area, while its template stays
    // with the other templates.
    Node* layer = Stretch(root, "MissIndicators");
    auto* indicators = layer->AddComponent<UIMissIndicatorLayer>();
    indicators->SetTemplate(indicatorTemplate);
    return indicators;
}

} // namespace

Screen Build(Node& canvas, UiArt* art, Container& container) {
    Screen screen;
    Node* root = Stretch(canvas, "GameplayScreen");
    // While a match is shown, nothing under it (the map) takes a tap.
    ScreenRoot::On(*root).SetBlocking(ScreenRoot::Blocking::Area);
    screen.root = root;
    Fill(*Stretch(*root, "Background"), SceneArt::BACKGROUND)->SetRaycastTarget(false);

    Node* area = Place(*root, "PictureArea", TOP, {VIEW_WIDTH, AREA_HEIGHT}, {0.0f, AREA_TOP});
    screen.horizontal = BuildView(*area, "HorizontalView", true);
    screen.vertical = BuildView(*area, "VerticalView", false);

    Node* templates = Stretch(*root, "Templates");
    Node* rectMarker = BuildMarker(*templates, "RectDiffVisual", false);
    Node* circleMarker = BuildMarker(*templates, "CircleDiffVisual", true);

    screen.opponents = OpponentsPanelBuilder::Build(*root, art, container);
    screen.roundInfo = RoundInfoBuilder::Build(*root, art, container);
    screen.totalDifferences = TotalDifferencesBuilder::Build(*root, art, {-30.0f, -262.0f});

    Node* counter = Place(*root, "PictureCount", TOP_RIGHT, {360.0f, 56.0f}, {-150.0f, -186.0f});
    Text* pictureCount = Label(*counter, "", 40.0f, TextAlignment::MiddleCenter, SceneArt::PANEL);
    pictureCount->SetWrapping(false);
    Node* differences = Place(*root, "DifferencesCount", TOP_LEFT, {560.0f, 56.0f}, {40.0f, -262.0f});
    Text* differencesCount = Label(*differences, "", 40.0f, TextAlignment::MiddleLeft, SceneArt::PANEL);
    differencesCount->SetWrapping(false);

    screen.settings = SettingsPanelBuilder::Build(*root, art, container);
    screen.indicators = BuildIndicators(*root, *templates, art);
    // The windows are the last children added to the root, after the pictures, panels and
    // indicators that they have to cover.
    screen.exitWindow = GameplayWindowsBuilder::BuildExitWindow(*root, art, container);
    screen.missClicksWindow = GameplayWindowsBuilder::BuildMissClicksWindow(*root, art, container);

    auto* gameplay = root->AddComponent<UIGameplay>();
    // The opponents panel and the miss indicators are not among these elements; the caller reaches
    // them through the returned Screen.
    UIGameplay::Elements elements;
    elements.horizontal = screen.horizontal;
    elements.vertical = screen.vertical;
    elements.rectDiffVisual = rectMarker;
    elements.circleDiffVisual = circleMarker;
    elements.pictureCount = pictureCount;
    elements.differencesCount = differencesCount;
    elements.totalDifferences = screen.totalDifferences;
    elements.roundInfo = screen.roundInfo;
    elements.settingsButtons = screen.settings;
    elements.exitWindow = screen.exitWindow;
    elements.missClicksWindow = screen.missClicksWindow;
    elements.mainView = root;
    gameplay->SetElements(elements);
    gameplay->SetTouchRadius(100.0f);
    container.Inject(*gameplay);
    screen.gameplay = gameplay;
    return screen;
}

} // namespace twinspot::GameplayScreenBuilder
