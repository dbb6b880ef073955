#include "scenes/profile/SaveProgressBuilder.h"

#include "core/di/Container.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/Text.h"
#include "scenes/common/UiArt.h"
#include "scenes/gameplay/SceneArt.h"
#include "services/backend/PlayFabFacebook.h"
#include "ui/localisation/TextLocalizationComponent.h"
#include "ui/localisation/TextLocalizationComponentWithState.h"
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

TextLocalizationComponent* Localised(Node& parent, const char* name, const char* key, float size, Vector2 anchor,
                                     Vector2 box, Vector2 position, Color color) {
    Node* node = Place(parent, name, anchor, box, position);
    Text* text = Label(*node, "", size, TextAlignment::MiddleCenter, color);
    text->SetWrapping(true);
    auto* localised = node->AddComponent<TextLocalizationComponent>();
    localised->ChangeLocalisationKey(key);
    return localised;
}

InputField* AccountField(Node& parent, UiArt& art, Vector2 position) {
    Node* field = Place(parent, "SignInAccountField", TOP, {760.0f, 120.0f}, position);
    Fill(*field, FIELD, art.Get("panel"));
    auto* input = field->AddComponent<InputField>();
    Node* placeholder = field->AddChild("Placeholder");
    placeholder->SetStretch(30.0f, 0.0f, 30.0f, 0.0f);
    Label(*placeholder, "", 44.0f, TextAlignment::MiddleLeft, PLACEHOLDER);
    placeholder->AddComponent<TextLocalizationComponent>()->ChangeLocalisationKey("signin.account.placeholder");
    Node* typed = field->AddChild("Typed");
    typed->SetStretch(30.0f, 0.0f, 30.0f, 0.0f);
    input->SetTextComponent(Label(*typed, "", 44.0f, TextAlignment::MiddleLeft, SceneArt::INK));
    input->SetPlaceholder(placeholder);
    input->SetCharacterLimit(ACCOUNT_CHARACTERS);
    return input;
}

} // namespace

void Build(Node& canvas, UiArt& art, Container& container) {
    if (!container.TryResolve<PlayFabFacebook>()) {
        return;
    }
    Node* root = Stretch(canvas, "SaveProgressWindow");
    Node* view = Stretch(*root, "View");
    Fill(*view, SHADE);
    Node* panel = Place(*view, "Panel", CENTER, {920.0f, 1080.0f});
    Fill(*panel, SceneArt::PANEL, art.Get("panel"))->SetRaycastTarget(false);

    Localised(*panel, "Header", "settings_menu_save_progress.header", 58.0f, TOP, {700.0f, 120.0f}, {0.0f, -50.0f},
              SceneArt::INK);
    Localised(*panel, "Description", "settings_menu_save_progress.text", 44.0f, TOP, {800.0f, 220.0f},
              {0.0f, -180.0f}, SceneArt::INK);

    Node* accountRow = Place(*panel, "AccountRow", TOP, {820.0f, 200.0f}, {0.0f, -420.0f});
    Localised(*accountRow, "Label", "signin.account.label", 40.0f, TOP, {760.0f, 60.0f}, {}, SceneArt::INK);
    InputField* account = AccountField(*accountRow, art, {0.0f, -70.0f});

    Button* facebook = MakeButton(*panel, "SignInFacebookButton", "", TOP, {740.0f, 150.0f}, {0.0f, -650.0f},
                                  Color::White(), art.Get("button_blue"), 52.0f);
    TextLocalizationComponentWithState* caption = nullptr;
    if (Node* captionNode = facebook->GetNode().Find("Caption")) {
        caption = captionNode->AddComponent<TextLocalizationComponentWithState>();
        caption->ChangeLocalisationKey("settings_menu_save_progress.sign_in_facebook");
        caption->SetKey2("settings_menu_save_progress.sign_out_facebook");
    }
    TextLocalizationComponent* message =
        Localised(*panel, "SignInMessage", "signin.linked", 42.0f, BOTTOM, {820.0f, 200.0f}, {0.0f, 60.0f}, NEWS);

    Button* close = MakeButton(*panel, "SignInCloseButton", "✕", TOP_RIGHT, {110.0f, 110.0f}, {-20.0f, -20.0f},
                               Color::White(), art.Get("button_grey"), 60.0f);

    // Last over the panel: while a sign-in runs, nothing of the window takes a tap.
    Node* blocker = Stretch(*panel, "SignInBlocker");
    Fill(*blocker, Color::Rgb(255, 255, 255, 120));
    Localised(*blocker, "Waiting", "signin.waiting", 48.0f, CENTER, {700.0f, 120.0f}, {}, SceneArt::INK);

    auto* window = root->AddComponent<UiSaveProgress>();
    container.Inject(*window);
    window->SetView({view, blocker, accountRow, account, caption, message});
    window->SetMessageColours(NEWS, PROBLEM);
    facebook->OnClick().Add(window, &UiSaveProgress::FacebookLogin).Release();
    close->OnClick().Add([window] { window->Hide(); }).Release();
    view->SetActive(false);
}

} // namespace twinspot::SaveProgressBuilder
