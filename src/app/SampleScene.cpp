/*
 * Builds the sample's node tree in code and returns its root. Build makes the canvas root, the
 * background and the titles, then passes the root to four helpers that add the remaining groups
 * below it. Two sprites are made once and shared: the landscape by both pictures, the panel by the
 * spinner, pulse, scroll view, field and buttons. The controller comes last because it is wired to
 * the finished tree.
 */
#include "app/SampleScene.h"

#include <string>

#include "app/SampleArt.h"
#include "app/SampleController.h"
#include "engine/anchors/Anchor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InlineSprites.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace twinspot::SampleScene {
namespace {

using SceneKit::BOTTOM;
using SceneKit::Fill;
using SceneKit::Label;
using SceneKit::Place;
using SceneKit::TOP;

Node* MakeButton(Node& parent, const char* name, const char* caption, Vector2 position, Color color,
                 const std::shared_ptr<Sprite>& panel) {
    return &SceneKit::MakeButton(parent, name, caption, BOTTOM, {420.0f, 150.0f}, position, color, panel)->GetNode();
}

void BuildPictures(Node& root, const std::shared_ptr<Sprite>& landscape) {
    // A 4:3 picture letterboxed (pillarboxed) in a wider element: bands on both sides.
    Node* frame = Place(root, "Letterbox", TOP, {1000.0f, 480.0f}, {0.0f, -210.0f});
    Fill(*frame, Color{0.26f, 0.28f, 0.34f, 1.0f});
    Node* picture = frame->AddChild("Picture");
    picture->SetStretch();
    // At the full height of 480 a 4:3 picture is 640 wide, so 360 of the frame's 1000 stay
    // uncovered, 180 on each side.
    Fill(*picture, Color::White(), landscape)->SetPreserveAspect(true);

    // The same picture zoomed in behind a mask.
    Node* zoomView = Place(root, "ZoomView", TOP, {440.0f, 380.0f}, {-270.0f, -720.0f});
    Fill(*zoomView, Color{0.1f, 0.1f, 0.12f, 1.0f});
    zoomView->AddComponent<RectMask>();
    Node* zoomed = zoomView->AddChild("ZoomedPicture");
    // Scaled by 2, the 800 x 600 picture covers 1600 x 1200 behind a 440 x 380 view, so it can
    // move a good way before an edge shows.
    zoomed->SetFixed({0.5f, 0.5f}, {800.0f, 600.0f});
    zoomed->SetLocalScale(2.0f);
    Fill(*zoomed, Color::White(), landscape);
    // A child of the view and not of the picture, so it is neither scaled nor moved with it.
    Node* zoomCaption = Place(*zoomView, "ZoomCaption", BOTTOM, {440.0f, 56.0f}, {0.0f, 0.0f});
    Fill(*zoomCaption, Color{0.0f, 0.0f, 0.0f, 0.55f})->SetRaycastTarget(false);
    Label(*zoomCaption, "zoom x2 / увеличение", 32.0f, TextAlignment::MiddleCenter);
}

void BuildAnimated(Node& root, const std::shared_ptr<Sprite>& panel) {
    Node* spinnerBack = Place(root, "SpinnerBack", TOP, {200.0f, 200.0f}, {270.0f, -730.0f});
    Fill(*spinnerBack, Color{1.0f, 1.0f, 1.0f, 0.12f}, panel);
    Node* spinner = spinnerBack->AddChild("Spinner");
    // 16 units in from each edge leaves 168 x 168 inside the 200 x 200 back.
    spinner->SetStretch(16.0f, 16.0f, 16.0f, 16.0f);
    Image* fill = Fill(*spinner, Color::Rgb(90, 200, 255));
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Radial360);

    Node* pulse = Place(root, "Pulse", TOP, {260.0f, 110.0f}, {270.0f, -970.0f});
    Fill(*pulse, Color::Rgb(255, 196, 60), panel);
    Label(*pulse->AddChild("PulseText"), "Pulse", 44.0f, TextAlignment::MiddleCenter, Color::Black());
    // Child(0) is PulseText only while nothing is added to the pulse before it; an earlier child
    // would be stretched in its place.
    pulse->Child(0)->SetStretch();
    auto* animator = pulse->AddComponent<Animator>();
    AnimationClip clip{"Pulse", 1.2f, true, {}};
    // The last key sits at the clip's full length, 1.2, with the scale of the first, so a repeat
    // goes on without a jump.
    clip.tracks.push_back({AnimationTrack::Property::Scale, {{0.0f, 1.0f}, {0.6f, 1.15f}, {1.2f, 1.0f}}});
    animator->AddClip(std::move(clip));
    animator->Play();
}

void BuildScrollView(Node& root, const std::shared_ptr<Sprite>& panel) {
    Node* view = Place(root, "ScrollView", TOP, {1000.0f, 290.0f}, {0.0f, -1130.0f});
    Fill(*view, Color{0.18f, 0.2f, 0.26f, 1.0f}, panel);
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    Node* content = view->AddChild("Content");
    // Pivot and anchors both lie on the top edge, so position 0 lines the content's top up with
    // the view's, and added height extends downwards.
    content->SetPivot({0.5f, 1.0f});
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    constexpr int ROWS = 14;
    constexpr float ROW = 90.0f;
    // 14 rows of 90 make 1260 against a view 290 high, which leaves 970 to scroll.
    content->SetSizeDelta({0.0f, ROWS * ROW});
    content->SetAnchoredPosition({0.0f, 0.0f});
    scroll->SetContent(content);
    for (int i = 0; i < ROWS; ++i) {
        Node* row = content->AddChild("Row" + std::to_string(i + 1));
        row->SetPivot({0.5f, 1.0f});
        row->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        // The row's anchors span the content, so the width is relative: 1000 - 40 = 960. Rows are
        // 80 high in steps of 90: row 0 starts at -5, row 1 at -95 and the last at -1175, ending 5
        // above the content's bottom.
        row->SetSizeDelta({-40.0f, ROW - 10.0f});
        row->SetAnchoredPosition({0.0f, -5.0f - static_cast<float>(i) * ROW});
        Fill(*row, i % 2 == 0 ? Color{0.3f, 0.34f, 0.44f, 1.0f} : Color{0.24f, 0.27f, 0.36f, 1.0f});
        Node* label = row->AddChild("Label");
        label->SetStretch(30.0f, 0.0f, 30.0f, 0.0f);
        Label(*label, "Row " + std::to_string(i + 1) + " — строка " + std::to_string(i + 1), 40.0f,
              TextAlignment::MiddleLeft);
    }
}

void BuildControls(Node& root, const std::shared_ptr<Sprite>& panel) {
    Node* clicks = Place(root, "ClickCount", BOTTOM, {1000.0f, 64.0f}, {0.0f, 425.0f});
    Label(*clicks, "Clicks: 0", 48.0f, TextAlignment::MiddleCenter);

    Node* field = Place(root, "NameField", BOTTOM, {800.0f, 110.0f}, {0.0f, 300.0f});
    Fill(*field, Color{0.95f, 0.95f, 0.97f, 1.0f}, panel);
    auto* input = field->AddComponent<InputField>();
    Node* placeholder = field->AddChild("Placeholder");
    placeholder->SetStretch(30.0f, 0.0f, 30.0f, 0.0f);
    Label(*placeholder, "Type your name / Ваше имя", 42.0f, TextAlignment::MiddleLeft, Color{0.5f, 0.5f, 0.55f, 1.0f});
    Node* typed = field->AddChild("Typed");
    // Same insets as the placeholder, so typed text starts where the hint stood.
    typed->SetStretch(30.0f, 0.0f, 30.0f, 0.0f);
    input->SetTextComponent(Label(*typed, "", 42.0f, TextAlignment::MiddleLeft, Color::Black()));
    input->SetPlaceholder(placeholder);
    input->SetCharacterLimit(24);

    // The two buttons are 460 apart and 420 wide, which leaves a gap of 40 between them.
    MakeButton(root, "PlayButton", "Play", {-230.0f, 120.0f}, Color::Rgb(70, 180, 100), panel);
    MakeButton(root, "ResetButton", "Сброс", {230.0f, 120.0f}, Color::Rgb(230, 120, 60), panel);
}

} // namespace

Node* Build(Stage& stage) {
    Node* root = stage.CreateRoot("SampleCanvas");
    root->AddComponent<Canvas>();
    const auto landscape = SampleArt::Landscape();
    const auto panel = SampleArt::Panel();
    InlineSprites::Register("coin", SampleArt::Coin());

    Node* background = root->AddChild("Background");
    background->SetStretch();
    Fill(*background, Color{0.12f, 0.14f, 0.2f, 1.0f});

    Node* title = Place(*root, "Title", TOP, {1000.0f, 80.0f}, {0.0f, -40.0f});
    Label(*title, "Twinspot engine sample", 60.0f, TextAlignment::MiddleCenter);
    Node* subtitle = Place(*root, "Subtitle", TOP, {1000.0f, 60.0f}, {0.0f, -128.0f});
    Label(*subtitle, "Найди отличия — пример сцены", 42.0f, TextAlignment::MiddleCenter, Color::Rgb(255, 220, 120));

    BuildPictures(*root, landscape);
    BuildAnimated(*root, panel);
    BuildScrollView(*root, panel);
    BuildControls(*root, panel);

    // Must stay after the builders: a node added later would not be in the tree when Wire receives
    // the root.
    root->AddComponent<SampleController>()->Wire(*root);
    return root;
}

} // namespace twinspot::SampleScene
