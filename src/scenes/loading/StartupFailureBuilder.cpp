/*
 * Builds a full-screen view with a fixed header, the given message and a quit button, which it
 * returns without a click handler. It takes no art and leaves its root outside any scene, so it
 * needs nothing but a stage.
 */
#include "scenes/loading/StartupFailureBuilder.h"

#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/Text.h"

namespace twinspot::StartupFailureBuilder {
namespace {

using namespace SceneKit;

} // namespace

Button* Build(Stage& stage, const std::string& message) {
    Node* root = stage.CreateRoot("StartupFailureCanvas");
    root->AddComponent<Canvas>();
    Node* view = Stretch(*root, "StartupFailureView");
    Fill(*view, Color::Rgb(30, 40, 64));
    Label(*Place(*view, "Header", TOP, {960.0f, 200.0f}, {0.0f, -360.0f}), "Twinspot cannot start", 84.0f,
          TextAlignment::MiddleCenter, Color::White());
    Text* text = Label(*Place(*view, "Message", CENTER, {920.0f, 700.0f}, {0.0f, 80.0f}), message, 52.0f,
                       TextAlignment::MiddleCenter, Color::Rgb(220, 226, 240));
    // The message comes from the caller and can be of any length, so it wraps within its 920-wide
    // box.
    text->SetWrapping(true);
    // The null sprite leaves the button as a plain red shape.
    return MakeButton(*view, "StartupFailureQuitButton", "Quit", BOTTOM, {440.0f, 170.0f}, {0.0f, 260.0f},
                      Color::Rgb(200, 70, 60), nullptr, 64.0f);
}

} // namespace twinspot::StartupFailureBuilder
