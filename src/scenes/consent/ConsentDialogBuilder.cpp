/*
 * Builds the consent dialog on a canvas of its own: a dimming view, a panel with title and
 * message, and three buttons. The texts start empty, and the UIConsentDialog on the root receives
 * the view, the labels, the buttons and their captions in one Configure call. The view is left
 * active here.
 */
#include "scenes/consent/ConsentDialogBuilder.h"

#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/Text.h"
#include "scenes/common/UiArt.h"
#include "ui/consent/UIConsentDialog.h"

namespace twinspot::ConsentDialogBuilder {
namespace {

using namespace SceneKit;

// Measured down the panel's 1240, the title takes 50 to 210, the message 210 to 610, and the
// buttons start at 710. Measured from the bottom, the button rows take 60 to 190, 215 to 345 and
// 380 to 530.
constexpr Vector2 PANEL_SIZE{920.0f, 1240.0f};
constexpr Vector2 WIDE_BUTTON_SIZE{600.0f, 150.0f};
// The page buttons take a row each: their captions are long in some languages.
constexpr Vector2 PAGE_BUTTON_SIZE{760.0f, 130.0f};

// Relies on MakeButton putting the caption first among the button's children.
Text* CaptionOf(Button& button) { return button.GetNode().Child(0)->GetComponent<Text>(); }

} // namespace

UIConsentDialog* Build(Stage& stage, UiArt& art) {
    Node* root = stage.CreateRoot("ConsentCanvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(SORTING_ORDER);

    // The dimmed backdrop takes every tap: nothing of the loading screen can be pressed meanwhile.
    Node* view = Stretch(*root, "ConsentDialog");
    Fill(*view, Color::Rgb(10, 20, 40).WithAlpha(0.7f));

    Node* panel = Place(*view, "ConsentPanel", CENTER, PANEL_SIZE);
    Fill(*panel, Color::White(), art.Get("panel"));
    Text* title = Label(*Place(*panel, "ConsentTitle", TOP, {840.0f, 160.0f}, {0.0f, -50.0f}), "", 76.0f,
                        TextAlignment::MiddleCenter, Color::Rgb(40, 70, 130));
    Text* message = Label(*Place(*panel, "ConsentMessage", TOP, {800.0f, 400.0f}, {0.0f, -210.0f}), "", 46.0f,
                          TextAlignment::MiddleCenter, Color::Rgb(70, 80, 100));
    message->SetWrapping(true);

    Button* accept = MakeButton(*panel, "ConsentAcceptButton", "", BOTTOM, WIDE_BUTTON_SIZE, {0.0f, 380.0f},
                                Color::White(), art.Get("button_green"), 60.0f);
    Button* privacy = MakeButton(*panel, "ConsentPrivacyPolicyButton", "", BOTTOM, PAGE_BUTTON_SIZE, {0.0f, 215.0f},
                                 Color::White(), art.Get("button_blue"), 44.0f);
    Button* terms = MakeButton(*panel, "ConsentTermsOfUseButton", "", BOTTOM, PAGE_BUTTON_SIZE, {0.0f, 60.0f},
                               Color::White(), art.Get("button_blue"), 44.0f);

    auto* component = root->AddComponent<UIConsentDialog>();
    // Both lists run privacy, accept, terms, so a button and its caption share an index. On the
    // panel accept stands first, so go by these lists and change them together.
    component->Configure({view,
                          title,
                          message,
                          {privacy, accept, terms},
                          {CaptionOf(*privacy), CaptionOf(*accept), CaptionOf(*terms)}});
    return component;
}

} // namespace twinspot::ConsentDialogBuilder
