/*
 * Builds the window for signing in to a social account, in one variant for an existing canvas and
 * one for the loading screen. Each variant stops at once if the container holds no sign-in;
 * otherwise it puts its component on a root node, injects it and calls BuildWindow. That shared
 * step creates the controls, passes them to the component and connects the buttons to its methods.
 * The root stays active while the view below it starts hidden, so the component is in place before
 * the window opens.
 */
#include "scenes/profile/SaveProgressBuilder.h"

#include "core/di/Container.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/scenes/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/Text.h"
#include "scenes/common/UiArt.h"
#include "scenes/gameplay/SceneArt.h"
#include "scenes/loading/LoadingSceneBuilder.h"
#include "services/backend/PlayFabFacebook.h"
#include "services/backend/SocialLogin.h"
#include "ui/localisation/TextLocalizationComponent.h"
#include "ui/localisation/TextLocalizationComponentWithState.h"
#include "ui/profile/LoadingScreenUiSaveProgress.h"
#include "ui/profile/UiSaveProgress.h"

namespace twinspot::SaveProgressBuilder {
namespace {

using namespace SceneKit;

constexpr Color SHADE = Color::Rgb(8, 14, 30, 200);
constexpr Color FIELD = Color::Rgb(246, 246, 250);
constexpr Color PLACEHOLDER = Color::Rgb(140, 140, 150);
constexpr Color PROBLEM = Color::Rgb(170, 40, 40);
constexpr Color NEWS = Color::Rgb(30, 100, 60);
constexpr int ACCOUNT_CHARACTERS = 25;
// Over the loading screen, below the connection-error view.
constexpr int LOADING_SORTING_ORDER = LoadingSceneBuilder::SORTING_ORDER + 10;

// The label starts empty and takes its words from the localisation key. The component is returned
// instead of the text, so that a caller can switch the key later.
TextLocalizationComponent* Localised(Node& parent, const char* name, const char* key, float size, Vector2 anchor,
                                     Vector2 box, Vector2 position, Color color) {
    Node* node = Place(parent, name, anchor, box, position);
    Text* text = Label(*node, "", size, TextAlignment::MiddleCenter, color);
    // Translations differ in length, so a long one breaks into lines within its box.
    text->SetWrapping(true);
    auto* localised = node->AddComponent<TextLocalizationComponent>();
    localised->ChangeLocalisationKey(key);
    return localised;
}

InputField* AccountField(Node& parent, UiArt& art, Vector2 position) {
    Node* field = Place(parent, "SignInAccountField", TOP, {760.0f, 120.0f}, position);
    // Raycasts stay on here, unlike on the decorative fills, because the field has to take the tap
    // that starts typing.
    Fill(*field, FIELD, art.Get("panel"));
    auto* input = field->AddComponent<InputField>();
    Node* placeholder = field->AddChild("Placeholder");
    placeholder->SetStretch(30.0f, 0.0f, 30.0f, 0.0f);
    Label(*placeholder, "", 44.0f, TextAlignment::MiddleLeft, PLACEHOLDER);
    placeholder->AddComponent<TextLocalizationComponent>()->ChangeLocalisationKey("signin.account.placeholder");
    Node* typed = field->AddChild("Typed");
    // The same insets, size and alignment as the placeholder's, so typed text begins exactly where
    // the hint stood.
    typed->SetStretch(30.0f, 0.0f, 30.0f, 0.0f);
    input->SetTextComponent(Label(*typed, "", 44.0f, TextAlignment::MiddleLeft, SceneArt::INK));
    input->SetPlaceholder(placeholder);
    input->SetCharacterLimit(ACCOUNT_CHARACTERS);
    return input;
}

// One provider's button with its signed-out and signed-in captions.
UiSaveProgress::ProviderButton ProviderButton(Node& panel, UiArt& art, const char* name, const char* provider,
                                              const char* sprite, Vector2 position) {
    Button* button = MakeButton(panel, name, "", TOP, {740.0f, 130.0f}, position, Color::White(), art.Get(sprite), 50.0f);
    TextLocalizationComponentWithState* caption = nullptr;
    // The caption is looked up by name among the button's children. If there is none, the button
    // is still returned, with a null caption beside it.
    if (Node* captionNode = button->GetNode().Find("Caption")) {
        caption = captionNode->AddComponent<TextLocalizationComponentWithState>();
        // The provider's name completes both keys: "facebook" gives
        // settings_menu_save_progress.sign_in_facebook here and the matching sign_out_facebook as
        // the second key.
        caption->ChangeLocalisationKey(std::string("settings_menu_save_progress.sign_in_") + provider);
        caption->SetKey2(std::string("settings_menu_save_progress.sign_out_") + provider);
    }
    return {&button->GetNode(), caption};
}

// One provider is enough to build the window, and BuildWindow then makes all three buttons
// whichever provider was found.
bool HasSignIn(Container& container) {
    return container.TryResolve<PlayFabFacebook>() || container.TryResolve<GoogleLogin>() ||
           container.TryResolve<AppleLogin>();
}

// The window under `root`; `window` is its component, already on `root` and injected.
void BuildWindow(Node& root, UiArt& art, UiSaveProgress& window) {
    Node* view = Stretch(root, "View");
    // The shade keeps its raycasts, so taps beside the panel, or on the panel's own background,
    // which lets them through, end here and do not reach the screen below.
    Fill(*view, SHADE);
    Node* panel = Place(*view, "Panel", CENTER, {920.0f, 1260.0f});
    Fill(*panel, SceneArt::PANEL, art.Get("panel"))->SetRaycastTarget(false);

    Localised(*panel, "Header", "settings_menu_save_progress.header", 58.0f, TOP, {700.0f, 120.0f}, {0.0f, -50.0f},
              SceneArt::INK);
    Localised(*panel, "Description", "settings_menu_save_progress.text", 44.0f, TOP, {800.0f, 200.0f},
              {0.0f, -170.0f}, SceneArt::INK);

    // Label and field share one node, which lets the window treat them as a single row. The label
    // takes the top 60 of its 200 units and the field 70 to 190.
    Node* accountRow = Place(*panel, "AccountRow", TOP, {820.0f, 200.0f}, {0.0f, -400.0f});
    Localised(*accountRow, "Label", "signin.account.label", 34.0f, TOP, {760.0f, 60.0f}, {}, SceneArt::INK);
    InputField* account = AccountField(*accountRow, art, {0.0f, -70.0f});

    // The three buttons are 130 high and stand 145 apart, which leaves 15 between them.
    const auto facebook =
        ProviderButton(*panel, art, "SignInFacebookButton", "facebook", "button_blue", {0.0f, -620.0f});
    const auto google = ProviderButton(*panel, art, "SignInGoogleButton", "google", "button_orange", {0.0f, -765.0f});
    const auto apple = ProviderButton(*panel, art, "SignInAppleButton", "apple", "button_grey", {0.0f, -910.0f});
    // The key and colour are only the starting state; the component is handed to the window so
    // that the message can change.
    TextLocalizationComponent* message =
        Localised(*panel, "SignInMessage", "signin.linked", 42.0f, BOTTOM, {820.0f, 200.0f}, {0.0f, 50.0f}, NEWS);

    Button* close = MakeButton(*panel, "SignInCloseButton", "✕", TOP_RIGHT, {110.0f, 110.0f}, {-20.0f, -20.0f},
                               Color::White(), art.Get("button_grey"), 60.0f);

    // Last over the panel: while a sign-in runs, nothing of the window takes a tap.
    Node* blocker = Stretch(*panel, "SignInBlocker");
    // This fill must go on taking raycasts, as that is what holds taps back from the controls
    // beneath it, the close button included.
    Fill(*blocker, Color::Rgb(255, 255, 255, 120));
    Localised(*blocker, "Waiting", "signin.waiting", 48.0f, CENTER, {700.0f, 120.0f}, {}, SceneArt::INK);

    // The elements are matched by position, so their order has to follow the fields of the view's
    // type.
    window.SetView({view, blocker, accountRow, account, facebook, google, apple, message});
    window.SetMessageColours(NEWS, PROBLEM);
    // The handlers hold a plain pointer to the window. That fits its lifetime, since the component
    // sits on the root node and the buttons are below that same node.
    UiSaveProgress* target = &window;
    facebook.button->GetComponent<Button>()->OnClick().Add(target, &UiSaveProgress::FacebookLogin).Release();
    google.button->GetComponent<Button>()->OnClick().Add(target, &UiSaveProgress::GoogleLogin).Release();
    apple.button->GetComponent<Button>()->OnClick().Add(target, &UiSaveProgress::AppleLogin).Release();
    // The lambda copies the pointer; a reference to this local variable would dangle as soon as
    // the function returned.
    close->OnClick().Add([target] { target->Hide(); }).Release();
    // Only the view is hidden, not the root, so the window's component remains active.
    view->SetActive(false);
}

} // namespace

void Build(Node& canvas, UiArt& art, Container& container) {
    if (!HasSignIn(container)) {
        return;
    }
    Node* root = Stretch(canvas, "SaveProgressWindow");
    auto* window = root->AddComponent<UiSaveProgress>();
    // The window needs its services before BuildWindow passes it the controls, so this call stays
    // ahead of it.
    container.Inject(*window);
    BuildWindow(*root, art, *window);
}

void BuildLoadingVariant(Stage& stage, Scene& scene, UiArt& art, Container& container) {
    if (!HasSignIn(container)) {
        return;
    }
    Node* canvas = stage.CreateRoot("LoadingSignInCanvas");
    // The canvas is created directly on the stage, so it has to be handed to the scene explicitly.
    scene.Adopt(canvas);
    canvas->AddComponent<Canvas>()->SetSortingOrder(LOADING_SORTING_ORDER);
    Node* root = Stretch(*canvas, "LoadingSaveProgressWindow");
    // This type is also a UiSaveProgress, which is why BuildWindow can fill and connect it just
    // like the window on the ordinary canvas.
    auto* window = root->AddComponent<LoadingScreenUiSaveProgress>();
    container.Inject(*window);
    BuildWindow(*root, art, *window);
}

} // namespace twinspot::SaveProgressBuilder
