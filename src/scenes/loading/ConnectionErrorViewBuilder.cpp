/*
 * Builds the connection-error canvas: a dimmed full-screen view, a centred panel with a header and
 * a message, and retry and reload buttons side by side. All texts are created empty and passed,
 * with the view and the buttons, to the UIConnectionErrorView component. The root is not adopted
 * by a scene, unlike the loading canvas, so it is not tied to one.
 */
#include "scenes/loading/ConnectionErrorViewBuilder.h"

#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/Text.h"
#include "scenes/common/UiArt.h"
#include "ui/connection/UIConnectionErrorView.h"

namespace twinspot::ConnectionErrorViewBuilder {
namespace {

using namespace SceneKit;

constexpr Vector2 PANEL_SIZE{920.0f, 1060.0f};
constexpr Vector2 BUTTON_SIZE{400.0f, 160.0f};

// Relies on MakeButton placing the caption as the first child with a Text on it; neither step is
// checked for null.
Text* CaptionOf(Button& button) { return button.GetNode().Child(0)->GetComponent<Text>(); }

} // namespace

// Has to name each sprite that Build asks the art for, so a new art.Get there needs an entry here.
std::vector<std::string> Sprites() { return {"panel", "button_green", "button_blue"}; }

UIConnectionErrorView* Build(Stage& stage, UiArt& art) {
    Node* root = stage.CreateRoot("ConnectionCanvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(SORTING_ORDER);

    // The dimmed backdrop takes every tap, so nothing under the view can be pressed.
    Node* view = Stretch(*root, "ConnectionErrorView");
    Fill(*view, Color::Rgb(10, 20, 40).WithAlpha(0.7f));

    Node* panel = Place(*view, "ConnectionErrorPanel", CENTER, PANEL_SIZE);
    Fill(*panel, Color::White(), art.Get("panel"));
    // Room for a header of two lines above the message.
    Text* header = Label(*Place(*panel, "Header", TOP, {840.0f, 220.0f}, {0.0f, -40.0f}), "", 72.0f,
                         TextAlignment::MiddleCenter, Color::Rgb(40, 70, 130));
    Text* message = Label(*Place(*panel, "Message", CENTER, {800.0f, 440.0f}, {0.0f, 20.0f}), "", 48.0f,
                          TextAlignment::MiddleCenter, Color::Rgb(70, 80, 100));
    message->SetWrapping(true);

    // The button centres lie 430 apart and each button is 400 wide, which leaves a gap of 30
    // between them and 45 to either side of the 920-wide panel.
    Button* retry = MakeButton(*panel, "ConnectionRetryButton", "", BOTTOM, BUTTON_SIZE, {-215.0f, 60.0f}, Color::White(),
                               art.Get("button_green"), 54.0f);
    Button* reload = MakeButton(*panel, "ConnectionReloadButton", "", BOTTOM, BUTTON_SIZE, {215.0f, 60.0f},
                                Color::White(), art.Get("button_blue"), 54.0f);

    // Sits on the root rather than on the view, so switching the view off leaves the component's
    // own node active.
    auto* component = root->AddComponent<UIConnectionErrorView>();
    component->Configure({view, header, message, retry, CaptionOf(*retry), reload, CaptionOf(*reload)});
    return component;
}

} // namespace twinspot::ConnectionErrorViewBuilder
