/*
 * Builds the quit confirmation, hidden, and the node that handles the desktop's keys, and links
 * the two. BuildQuitWindow runs first because the keys component is given the window before it is
 * initialised. The window's component sits on a root that is left active, while the view under it
 * starts hidden. Both buttons report to that component, which also receives the action that quits
 * the application.
 */
#include "scenes/windows/DesktopKeysBuilder.h"

#include <memory>

#include "core/di/Container.h"
#include "engine/app/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/Text.h"
#include "scenes/common/UiArt.h"
#include "scenes/gameplay/SceneArt.h"
#include "ui/localisation/TextLocalizationComponent.h"
#include "ui/windows/UIQuitWindow.h"
#include "ui/windows/WindowKeys.h"

namespace twinspot::DesktopKeysBuilder {
namespace {

using namespace SceneKit;

void Localise(Node& node, const char* key) { node.AddComponent<TextLocalizationComponent>()->ChangeLocalisationKey(key); }

// The caption is made empty and has no English text to fall back on, so its wording depends wholly
// on the key.
Button* QuitButton(Node& panel, UiArt& art, const char* name, const char* key, const char* sprite, Vector2 position) {
    Button* button = MakeButton(panel, name, "", BOTTOM, {620.0f, 130.0f}, position, Color::White(), art.Get(sprite), 56.0f);
    if (Node* caption = button->GetNode().Find("Caption")) {
        Localise(*caption, key);
    }
    return button;
}

UIQuitWindow* BuildQuitWindow(Node& canvas, UiArt& art, Container& container) {
    Node* root = Stretch(canvas, "QuitWindow");
    Node* view = Stretch(*root, "View");
    Fill(*view, SceneArt::BACKDROP.WithAlpha(0.7f));
    Node* panel = Place(*view, "Panel", CENTER, {900.0f, 700.0f});
    Fill(*panel, SceneArt::PANEL, art.Get("panel"))->SetRaycastTarget(false);
    Node* header = Place(*panel, "Header", TOP, {820.0f, 120.0f}, {0.0f, -50.0f});
    Label(*header, "", 64.0f, TextAlignment::MiddleCenter, SceneArt::INK)->SetWrapping(true);
    Localise(*header, UIQuitWindow::TEXT_HEADER);
    Node* question = Place(*panel, "Question", TOP, {780.0f, 200.0f}, {0.0f, -180.0f});
    Label(*question, "", 44.0f, TextAlignment::MiddleCenter, SceneArt::INK)->SetWrapping(true);
    Localise(*question, UIQuitWindow::TEXT_QUESTION);
    Button* stay = QuitButton(*panel, art, "QuitCancelButton", UIQuitWindow::TEXT_BUTTON_STAY, "button_green",
                              {0.0f, 200.0f});
    // With buttons 130 high, quit spans 50 to 180 above the panel's bottom and stay 200 to 330,
    // which leaves 20 between them.
    Button* quit = QuitButton(*panel, art, "QuitConfirmButton", UIQuitWindow::TEXT_BUTTON_QUIT, "button_red",
                              {0.0f, 50.0f});

    auto* window = root->AddComponent<UIQuitWindow>();
    container.Inject(*window);
    window->SetView(view);
    // Without an Application in the container no quit action is set. The action holds a plain
    // pointer, so the application has to outlive the window.
    if (const auto application = container.TryResolve<Application>()) {
        Application* app = application.get();
        window->SetQuitAction([app] { app->Quit(); });
    }
    stay->OnClick().Add(window, &UIQuitWindow::OnStayClick).Release();
    quit->OnClick().Add(window, &UIQuitWindow::OnQuitClick).Release();
    view->SetActive(false);
    return window;
}

} // namespace

void Build(Node& canvas, UiArt& art, Container& container) {
    UIQuitWindow* quit = BuildQuitWindow(canvas, art, container);
    auto* keys = canvas.AddChild("DesktopKeys")->AddComponent<WindowKeys>();
    container.Inject(*keys);
    keys->SetQuitWindow(quit);
    // Last, so that the injected services and the quit window are in place when the keys start.
    keys->Initialize();
}

} // namespace twinspot::DesktopKeysBuilder
