/*
 * Builds the two rewarded-video windows as node trees under the canvas and starts the controller
 * behind them. Each window is a root node that carries the component, with a child "View" that
 * holds everything drawn and starts switched off, so hiding the view leaves the component's own
 * node active. The popup is made before the video window, because later siblings draw on top, and
 * the controller comes last, since it needs the finished popup.
 */
#include "scenes/ads/AdsBuilder.h"

#include <memory>

#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "engine/audio/AudioMixer.h"
#include "economy/currencies/CurrencyManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/Text.h"
#include "platform/reachability/IReachability.h"
#include "scenes/common/UiArt.h"
#include "scenes/gameplay/SceneArt.h"
#include "services/ads/Advertisement.h"
#include "ui/ads/AdsController.h"
#include "ui/ads/AdsPopup.h"
#include "ui/ads/TestAdWindow.h"
#include "ui/localisation/TextLocalizationComponent.h"

namespace twinspot::AdsBuilder {
namespace {

using namespace SceneKit;

constexpr Color SHADE = Color::Rgb(8, 14, 30, 200);
constexpr Color AD_BACKGROUND = Color::Rgb(20, 24, 36);

// The label starts empty: its text comes from the localisation component, which gets its key once
// the Text is already on the node.
Text* Localised(Node& parent, const char* name, const char* key, float size, Vector2 anchor, Vector2 box,
                Vector2 position, Color color) {
    Node* node = Place(parent, name, anchor, box, position);
    Text* text = Label(*node, "", size, TextAlignment::MiddleCenter, color);
    text->SetWrapping(true);
    node->AddComponent<TextLocalizationComponent>()->ChangeLocalisationKey(key);
    return text;
}

// MakeButton gets an empty caption, and the key goes to a localisation component on its "Caption"
// child. If no such child is found, the button is still returned, only without a localised text.
Button* LocalisedButton(Node& parent, UiArt& art, const char* name, const char* key, const char* sprite,
                        Vector2 anchor, Vector2 size, Vector2 position) {
    Button* button = MakeButton(parent, name, "", anchor, size, position, Color::White(), art.Get(sprite), 60.0f);
    if (Node* caption = button->GetNode().Find("Caption")) {
        caption->AddComponent<TextLocalizationComponent>()->ChangeLocalisationKey(key);
    }
    return button;
}

void BuildTestAdWindow(Node& canvas, UiArt& art, Container& container) {
    Node* root = Stretch(canvas, "TestAdWindow");
    Node* view = Stretch(*root, "View");
    Fill(*view, AD_BACKGROUND);
    Localised(*view, "Title", "ads.test.title", 84.0f, TOP, {1000.0f, 140.0f}, {0.0f, -220.0f}, Color::White());
    Node* screen = Place(*view, "Screen", CENTER, {900.0f, 620.0f}, {0.0f, 80.0f});
    // The panel and the logo are decoration: with raycasts off, a tap on them goes to the view's
    // background instead.
    Fill(*screen, SceneArt::PANEL_DARK, art.Get("panel"))->SetRaycastTarget(false);
    Image* logo = Fill(*Place(*screen, "Logo", CENTER, {320.0f, 320.0f}), Color::White(), art.Get("icon_coin"));
    logo->SetPreserveAspect(true);
    logo->SetRaycastTarget(false);
    Localised(*view, "Notice", "ads.test.notice", 44.0f, CENTER, {960.0f, 120.0f}, {0.0f, -320.0f},
              Color::Rgb(200, 210, 230));
    Text* countdown = Label(*Place(*view, "TestAdCountdown", BOTTOM, {1000.0f, 160.0f}, {0.0f, 380.0f}), "", 60.0f,
                            TextAlignment::MiddleCenter, SceneArt::GOLD);
    countdown->SetWrapping(true);
    Button* close = MakeButton(*view, "TestAdCloseButton", "✕", TOP_RIGHT, {120.0f, 120.0f}, {-30.0f, -60.0f},
                               Color::White(), art.Get("button_grey"), 64.0f);

    auto* window = root->AddComponent<TestAdWindow>();
    container.Inject(*window);
    window->SetView(view);
    window->SetCountdownText(countdown);
    close->OnClick().Add(window, &TestAdWindow::OnCloseClick).Release();
    view->SetActive(false);
}

// The reward page and the "no video" page are stretched over the same panel, so only one should be
// visible at a time. Both are left active here and just the view they share is hidden; AdsPopup
// receives the pages separately.
AdsPopup* BuildPopup(Node& canvas, UiArt& art, Container& container) {
    Node* root = Stretch(canvas, "AdsPopup");
    Node* view = Stretch(*root, "View");
    Fill(*view, SHADE);
    Node* panel = Place(*view, "Panel", CENTER, {880.0f, 820.0f});
    Fill(*panel, SceneArt::PANEL, art.Get("panel"))->SetRaycastTarget(false);

    Node* reward = Stretch(*panel, "Reward");
    Localised(*reward, "Header", "ads.popup.header", 72.0f, TOP, {800.0f, 120.0f}, {0.0f, -60.0f}, SceneArt::INK);
    Image* coin = Fill(*Place(*reward, "CoinIcon", CENTER, {220.0f, 220.0f}, {-120.0f, 40.0f}), Color::White(),
                       art.Get("icon_coin"));
    coin->SetPreserveAspect(true);
    coin->SetRaycastTarget(false);
    Text* amount = Label(*Place(*reward, "Amount", CENTER, {300.0f, 160.0f}, {140.0f, 40.0f}), "", 96.0f,
                         TextAlignment::MiddleCenter, SceneArt::INK);
    Button* collect = LocalisedButton(*reward, art, "AdsPopupCollectButton", "ads.popup.collect", "button_green", BOTTOM,
                                      {520.0f, 150.0f}, {0.0f, 70.0f});

    Node* noVideo = Stretch(*panel, "NoVideo");
    Localised(*noVideo, "Header", "ads.no_video.header", 72.0f, TOP, {800.0f, 120.0f}, {0.0f, -60.0f}, SceneArt::INK);
    Localised(*noVideo, "Message", "ads.no_video.message", 54.0f, CENTER, {760.0f, 300.0f}, {0.0f, 40.0f},
              SceneArt::INK);
    Button* ok = LocalisedButton(*noVideo, art, "AdsPopupOkButton", "ads.no_video.ok", "button_blue", BOTTOM,
                                 {520.0f, 150.0f}, {0.0f, 70.0f});

    auto* popup = root->AddComponent<AdsPopup>();
    container.Inject(*popup);
    popup->SetView(view);
    popup->SetRewardView(reward);
    popup->SetNoVideoView(noVideo);
    popup->SetCoinLabel(amount);
    // Both buttons only hide the popup; no coins are added here. The lambdas hold a raw pointer,
    // which relies on the button and the popup component being parts of one node tree.
    collect->OnClick().Add([popup] { popup->Hide(); }).Release();
    ok->OnClick().Add([popup] { popup->Hide(); }).Release();
    view->SetActive(false);
    return popup;
}

} // namespace

void Build(Node& canvas, UiArt& art, Container& container, const std::shared_ptr<AudioMixer>& mixer) {
    // Without an Advertisement nothing is built or bound, so code that looks for AdsController in
    // the container has to expect none.
    const auto advertisement = container.TryResolve<Advertisement>();
    if (!advertisement) {
        Log::Error("AdsBuilder", "no advertising in the container: the rewarded video is off");
        return;
    }
    // The parameter is exposed before SetMixer, so it already exists when the advertisement
    // receives the mixer. With a null mixer both steps are skipped and the windows are still
    // built.
    if (mixer) {
        mixer->ExposeVolume(Advertisement::VOLUME_PARAMETER, mixer->Master());
        advertisement->SetMixer(mixer);
    }
    AdsPopup* popup = BuildPopup(canvas, art, container);
    // The video last: it covers everything, the popup included.
    BuildTestAdWindow(canvas, art, container);
    // SignalBus is dereferenced at once and must be bound. The currencies, the remote config and
    // the reachability are optional: a missing one is passed as null. Raw pointers give the
    // controller no ownership, so these services must outlive it.
    auto controller = std::make_shared<AdsController>(AdsController::Dependencies{
        *advertisement, *popup, *container.Resolve<SignalBus>(), container.TryResolve<CurrencyManager>().get(),
        container.TryResolve<RemoteConfigController>().get(), container.TryResolve<IReachability>().get()});
    controller->Initialize();
    // Binding hands the shared_ptr to the container, which keeps the controller alive once the
    // local one is gone.
    container.BindInstance<AdsController>(controller);
}

} // namespace twinspot::AdsBuilder
