/*
 * Builds the settings, profile, language and info windows on one canvas of their own and connects
 * them to their view components. Build declares the signals, creates the canvas and collects the
 * services once; each window function then makes a frame, fills its panel, adds the view and
 * subscribes the buttons. In all four windows the view is initialised after its elements are set
 * and receives the frame's backdrop and panel last. Optional services travel as plain pointers
 * that may be null.
 */
#include "scenes/settings/SettingsWindowsBuilder.h"

#include <string>
#include <vector>

#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "engine/anchors/Anchor.h"
#include "engine/app/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/scenes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SceneKit.h"
#include "engine/ui/Text.h"
#include "scenes/audio/ClickSound.h"
#include "scenes/common/UiArt.h"
#include "scenes/settings/SettingsKit.h"
#include "services/audio/AudioManager.h"
#include "services/audio/ExposedAudioParams.h"
#include "services/audio/UIExposedParam.h"
#include "services/audio/UIVibration.h"
#include "services/audio/VibrationManager.h"
#include "services/backend/PlayerInfoController.h"
#include "ui/localisation/Language.h"
#include "ui/localisation/StyledTextLocalizationComponentWithParameters.h"
#include "ui/localisation/TextLocalizationComponent.h"
#include "ui/settings/LanguageElement.h"
#include "ui/settings/ProfileIconElement.h"
#include "ui/settings/SettingsSignals.h"
#include "ui/settings/UIOpenLinkButton.h"
#include "ui/settings/UISettingToggle.h"
#include "ui/settings/UISettingsView.h"
#include "ui/settings/UiChangLanguageView.h"
#include "ui/settings/UiInfoView.h"
#include "ui/settings/UiSettingProfileView.h"

namespace twinspot::SettingsWindowsBuilder {
namespace {

using namespace SceneKit;
using namespace SettingsKit;

constexpr int SORTING_ORDER = 30;
// Window passes this and the two times below to all four views, so the windows appear and
// disappear alike.
constexpr float MAX_ALPHA = 0.7f;
constexpr float APPEAR_TIME = 0.2f;
constexpr float DISAPPEAR_TIME = 0.15f;
constexpr const char* NOTIFICATIONS_PREF = "push_notifications";
// The switches address the volume settings by these names, so they must agree with the names
// ExposedAudioParams works with.
constexpr const char* MUSIC_CHANNEL = "Music";
constexpr const char* SFX_CHANNEL = "Sfx";

// Lives only while Build runs and owns nothing. Components must copy the pointers they need and
// never keep a reference to this struct. A null pointer means that the container has no such
// service.
struct Services {
    Container& container;
    AudioManager* audio = nullptr;
    ExposedAudioParams* volumes = nullptr;
    VibrationManager* vibration = nullptr;
    Application* application = nullptr;
    PlayerPrefs* prefs = nullptr;
};

// Puts the view on the frame's root, sets its timing and then injects it. The caller still has to
// set the elements, call Initialize and pass the window elements.
template <class View>
View* Window(const Frame& frame, Services& services) {
    auto* view = frame.root->AddComponent<View>();
    view->SetTiming(MAX_ALPHA, APPEAR_TIME, DISAPPEAR_TIME);
    services.container.Inject(*view);
    return view;
}

// Takes the base class, so one function serves all four views. It also adds the click sound, so a
// close button must not be given one elsewhere.
void CloseWith(Button& close, BaseUiSettingView& view, Services& services) {
    ClickSound::Add(close, services.audio);
    close.OnClick().Add(&view, &BaseUiSettingView::Hide).Release();
}

// The opener sits on the button's own node, so the pointer caught by the lambda lives as long as
// the button. The click sound is added here too; callers must leave these buttons out of their own
// sound loops.
UIOpenLinkButton* LinkButton(Button& button, const char* address, Services& services) {
    auto* link = button.GetNode().AddComponent<UIOpenLinkButton>();
    link->SetAddress(address);
    link->SetApplication(services.application);
    button.OnClick().Add([link] { link->Open(); }).Release();
    ClickSound::Add(button, services.audio);
    return link;
}

// The rows are 130 apart, from -420 to -810, and each is 120 high, which leaves a gap of 10.
// Another row would also push down the buttons that start at -980. SwitchRow already adds the
// switch sound.
void BuildSwitches(Node& panel, UiArt& art, Services& services) {
    const Switch sound = SwitchRow(panel, art, "SettingsSoundSwitch", "settings_menu.sound", {0.0f, -420.0f},
                                   services.audio);
    const Switch music = SwitchRow(panel, art, "SettingsMusicSwitch", "settings_menu.music", {0.0f, -550.0f},
                                   services.audio);
    // Pairs each switch with its channel, so sound and music share one set of wiring. The copied
    // Switch holds only pointers, which makes the copy harmless to the nodes.
    for (const auto& [control, channel] : {std::pair{sound, SFX_CHANNEL}, std::pair{music, MUSIC_CHANNEL}}) {
        auto* param = control.button->GetNode().AddComponent<UIExposedParam>();
        param->SetParamName(channel);
        param->SetExposedAudio(services.volumes);
        param->SetOnOff(control.on, control.off);
        control.button->OnClick().Add(param, &UIExposedParam::Switch).Release();
    }

    // Vibration has its own component and manager instead of a volume channel, but is wired in the
    // same way: manager, looks, then the click.
    const Switch vibration = SwitchRow(panel, art, "SettingsVibrationSwitch", "settings_menu.vibration",
                                       {0.0f, -680.0f}, services.audio);
    auto* vibrate = vibration.button->GetNode().AddComponent<UIVibration>();
    vibrate->SetVibrationManager(services.vibration);
    vibrate->SetOnOff(vibration.on, vibration.off);
    vibration.button->OnClick().Add(vibrate, &UIVibration::Switch).Release();

    const Switch notifications = SwitchRow(panel, art, "SettingsNotificationsSwitch", "settings_menu.notifications",
                                           {0.0f, -810.0f}, services.audio);
    auto* toggle = notifications.button->GetNode().AddComponent<UISettingToggle>();
    toggle->SetSetting(NOTIFICATIONS_PREF, true);
    toggle->SetPrefs(services.prefs);
    toggle->SetOnOff(notifications.on, notifications.off);
    // Initialize comes after the key, the preferences and the looks, because the toggle depends on
    // all three to show its state.
    toggle->Initialize();
    notifications.button->OnClick().Add(toggle, &UISettingToggle::Switch).Release();
}

// The panel is laid out from the top down: account, switches, two rows of buttons and the wide
// button for saving progress. The buttons are subscribed only after the view exists, as the view
// is the target of their handlers.
void BuildSettingsWindow(Node& canvas, UiArt& art, Services& services) {
    Button* close = nullptr;
    const Frame frame = MakeFrame(canvas, art, "SettingsWindow", "settings_menu.header", {900.0f, 1450.0f},
                                  "SettingsClose", close);
    Node& panel = *frame.panel;

    Node* avatar = Place(panel, "Avatar", TOP_LEFT, {180.0f, 180.0f}, {70.0f, -180.0f});
    Image* avatarImage = Fill(*avatar, Color::White());
    avatarImage->SetPreserveAspect(true);
    avatarImage->SetRaycastTarget(false);
    // The holder starts 20 to the right of the avatar: 70 + 180 = 250 against 270. It groups the
    // id text and the copy button, so the view can treat them as one.
    Node* idHolder = Place(panel, "PlayerId", TOP_LEFT, {580.0f, 180.0f}, {270.0f, -180.0f});
    auto* idText = LocalisedWithArguments(*idHolder, "Id", "settings_menu.player_id", TOP, {580.0f, 80.0f}, {}, 40.0f);
    Button* copy = LocalisedButton(*idHolder, art, "SettingsCopyIdButton", "settings_menu.copy_id", BOTTOM_LEFT,
                                   {300.0f, 90.0f}, {0.0f, 0.0f}, "button_blue", 40.0f);

    BuildSwitches(panel, art, services);

    // At an offset of 200 and a width of 380 the left button runs from -390 to -10 and the right
    // one from 10 to 390. The pair is thus 780 wide with a gap of 20, the same width as the
    // save-progress button below.
    Button* profile = LocalisedButton(panel, art, "SettingsProfileButton", "settings_menu.profile", TOP,
                                      {380.0f, 130.0f}, {-200.0f, -980.0f}, "button_green");
    Button* language = LocalisedButton(panel, art, "SettingsLanguageButton", "settings_menu.language", TOP,
                                       {380.0f, 130.0f}, {200.0f, -980.0f}, "button_green");
    Button* info = LocalisedButton(panel, art, "SettingsInfoButton", "settings_menu.info", TOP, {380.0f, 130.0f},
                                   {-200.0f, -1140.0f}, "button_orange");
    Button* support = LocalisedButton(panel, art, "SettingsSupportButton", "settings_menu.support", TOP,
                                      {380.0f, 130.0f}, {200.0f, -1140.0f}, "button_orange", 46.0f);
    Button* saveProgress = LocalisedButton(panel, art, "SettingsSaveProgressButton", "settings_menu.save_progress",
                                           TOP, {780.0f, 130.0f}, {0.0f, -1300.0f}, "button_blue");

    auto* view = Window<UISettingsView>(frame, services);
    view->SetAccountElements(avatarImage, idHolder, idText);
    CloseWith(*close, *view, services);
    view->SetSaveProgressButton(&saveProgress->GetNode());
    // close and support are left out on purpose: CloseWith and LinkButton give them their sound,
    // and listing them here would add a second one.
    for (Button* button : {copy, profile, language, info, saveProgress}) {
        ClickSound::Add(*button, services.audio);
    }
    copy->OnClick().Add(view, &UISettingsView::CopyAccountId).Release();
    profile->OnClick().Add(view, &UISettingsView::OpenProfile).Release();
    language->OnClick().Add(view, &UISettingsView::OpenLanguage).Release();
    info->OnClick().Add(view, &UISettingsView::OpenInfo).Release();
    saveProgress->OnClick().Add(view, &UISettingsView::OpenSaveProgress).Release();
    LinkButton(*support, SUPPORT_ADDRESS, services);
    // Runs after the account elements and the save-progress node are set, so the view finds them
    // in place.
    view->Initialize();
    view->SetWindowElements(frame.backdrop, frame.panel);
}

// Holds a name field with its message, a grid of avatars and a save button. The number of avatars
// comes from the player service, so the grid is built at run time while the panel's height stays
// fixed.
void BuildProfileWindow(Node& canvas, UiArt& art, Services& services) {
    Button* close = nullptr;
    const Frame frame = MakeFrame(canvas, art, "ProfileWindow", "settings_menu_profile.header", {900.0f, 1460.0f},
                                  "ProfileClose", close);
    Node& panel = *frame.panel;

    Localised(panel, "NameLabel", "settings_menu_profile.name", TOP, {760.0f, 80.0f}, {0.0f, -180.0f}, 48.0f);
    Node* field = Place(panel, "ProfileNameField", TOP, {760.0f, 120.0f}, {0.0f, -270.0f});
    Fill(*field, Color::White(), art.Get("panel"));
    field->AddComponent<Anchor>("ProfileNameField");
    auto* input = field->AddComponent<InputField>();
    // The margins of 30 on the left and right keep the typed text off the edges of the field. The
    // input field shows its content through this label.
    Node* typed = Stretch(*field, "Typed", 30.0f, 0.0f, 30.0f, 0.0f);
    input->SetTextComponent(Label(*typed, "", 52.0f, TextAlignment::MiddleLeft, INK));
    // The component is kept because the view takes it along with the input and the save button;
    // the other labels are never touched again.
    TextLocalizationComponent* message = Localised(panel, "NameMessage", "settings_menu_profile.name_too_short", TOP,
                                                   {760.0f, 80.0f}, {0.0f, -400.0f}, 38.0f, Color::Rgb(200, 60, 50));

    Localised(panel, "AvatarLabel", "settings_menu_profile.avatar", TOP, {760.0f, 80.0f}, {0.0f, -490.0f}, 48.0f);
    // Without the player service the count is 0: the window is still built, with an empty grid and
    // no entries.
    const auto player = services.container.TryResolve<PlayerInfoController>();
    const std::size_t icons = player ? player->ProfileIcons().size() : 0;
    constexpr int COLUMNS = 5;
    constexpr float CELL = 150.0f;
    std::vector<ProfileIconElement*> entries;
    // One node holds the avatar cells, so that they can be lifted together.
    Node* avatars = Stretch(panel, "Avatars");
    // Cells fill rows of five, centred on the panel. For i = 7 the column is 2 and the row is 1,
    // so x = (2 - 2) * 150 = 0 and y = -580 - 150 = -730. Columns 0 and 4 lie at -300 and 300. The
    // cell is 16 smaller than the pitch, which leaves the gap between pictures.
    for (std::size_t i = 0; i < icons; ++i) {
        const int column = static_cast<int>(i) % COLUMNS;
        const int row = static_cast<int>(i) / COLUMNS;
        // The same name serves the node and the anchor, and the index matches the entry's place in
        // entries, so the order of creation matters.
        const std::string name = "ProfileAvatar" + std::to_string(i);
        Node* cell = Place(*avatars, name, TOP, {CELL - 16.0f, CELL - 16.0f},
                           {(static_cast<float>(column) - (COLUMNS - 1) / 2.0f) * CELL,
                            -580.0f - static_cast<float>(row) * CELL});
        // Negative margins make the frame stick out by 10 on each side of the cell, 154 against
        // 134. It is created before the picture and so lies behind it, showing only as a border.
        Node* frameNode = Stretch(*cell, "Frame", -10.0f, -10.0f, -10.0f, -10.0f);
        Fill(*frameNode, Color::Rgb(255, 204, 64), art.Get("panel_blue"))->SetRaycastTarget(false);
        Node* pictureNode = Stretch(*cell, "Picture");
        // Unlike the frame, the picture stays a raycast target: it is the surface through which
        // the cell's button gets its presses.
        Image* picture = Fill(*pictureNode, Color::White());
        picture->SetPreserveAspect(true);
        auto* button = cell->AddComponent<Button>();
        cell->AddComponent<Anchor>(name);
        auto* entry = cell->AddComponent<ProfileIconElement>();
        entry->SetElements(picture, frameNode);
        button->OnClick().Add(entry, &ProfileIconElement::Select).Release();
        ClickSound::Add(*button, services.audio, ClickSound::SWITCH_SOUND);
        entries.push_back(entry);
    }

    Button* save = LocalisedButton(panel, art, "ProfileSaveButton", "settings_menu_profile.save", BOTTOM,
                                   {460.0f, 140.0f}, {0.0f, 60.0f}, "button_green");
    auto* view = Window<UiSettingProfileView>(frame, services);
    view->SetElements(input, save, message);
    // Passed once the loop is done, and before Initialize, so the view sees the complete list.
    view->SetEntries(entries);
    CloseWith(*close, *view, services);
    ClickSound::Add(*save, services.audio);
    save->OnClick().Add(view, &UiSettingProfileView::Save).Release();
    view->Initialize();
    view->SetWindowElements(frame.backdrop, frame.panel);
}

// Here the view is created before the panel is filled, but its entries still reach it before
// Initialize.
void BuildLanguageWindow(Node& canvas, UiArt& art, Services& services) {
    Button* close = nullptr;
    const Frame frame = MakeFrame(canvas, art, "LanguageWindow", "settings_menu_language.header", {800.0f, 620.0f},
                                  "LanguageClose", close);
    auto* view = Window<UiChangLanguageView>(frame, services);
    // Resolved as a required service, unlike the optional ones in Services, because each language
    // entry is initialised with the bus.
    SignalBus* bus = services.container.Resolve<SignalBus>().get();
    std::vector<LanguageElement*> entries;
    float y = -200.0f;
    // One button is made for each listed language, 190 apart and 150 high. Two entries end at 390
    // + 150 = 540, within the panel's height of 620; a third would end at 730, so the panel has to
    // grow with the list.
    for (const Language language : ALL_LANGUAGES) {
        const std::string name = "Language" + std::string(LanguageName(language)) + "Button";
        Node* entryNode = Place(*frame.panel, name, TOP, {560.0f, 150.0f}, {0.0f, y});
        y -= 190.0f;
        // A clear image takes the presses for the button; the two looks above it only show.
        Fill(*entryNode, Color::White().WithAlpha(0.0f));
        auto* button = entryNode->AddComponent<Button>();
        entryNode->AddComponent<Anchor>(name);
        Node* chosen = Stretch(*entryNode, "Chosen");
        Fill(*chosen, Color::White(), art.Get("button_green"))->SetRaycastTarget(false);
        Node* plain = Stretch(*entryNode, "Plain");
        Fill(*plain, Color::White(), art.Get("button_grey"))->SetRaycastTarget(false);
        Localised(*entryNode, "Caption", LanguageElement::NameKey(language), CENTER, {540.0f, 140.0f}, {}, 60.0f,
                  Color::White());
        auto* entry = entryNode->AddComponent<LanguageElement>();
        // The entry gets both looks and its language here, before its click handler is attached.
        // Which look is shown is the entry's business; both are left active by this code.
        entry->Initialize(bus, language, chosen, plain);
        button->OnClick().Add(entry, &LanguageElement::OnClick).Release();
        ClickSound::Add(*button, services.audio, ClickSound::SWITCH_SOUND);
        entries.push_back(entry);
    }
    view->SetEntries(entries);
    CloseWith(*close, *view, services);
    view->Initialize();
    view->SetWindowElements(frame.backdrop, frame.panel);
}

// Shows one text with arguments and two link buttons. LinkButton wires those completely, so the
// view deals only with the text and its own closing.
void BuildInfoWindow(Node& canvas, UiArt& art, Services& services) {
    Button* close = nullptr;
    const Frame frame = MakeFrame(canvas, art, "InfoWindow", "settings_menu_info.header", {860.0f, 900.0f},
                                  "InfoClose", close);
    auto* text = LocalisedWithArguments(*frame.panel, "Text", "settings_menu_info.text", TOP, {760.0f, 300.0f},
                                        {0.0f, -180.0f}, 46.0f);
    Button* privacy = LocalisedButton(*frame.panel, art, "InfoPrivacyButton", "settings_menu_info.privacy", TOP,
                                      {700.0f, 130.0f}, {0.0f, -520.0f}, "button_blue", 46.0f);
    Button* terms = LocalisedButton(*frame.panel, art, "InfoTermsButton", "settings_menu_info.terms", TOP,
                                    {700.0f, 130.0f}, {0.0f, -690.0f}, "button_blue", 46.0f);
    LinkButton(*privacy, PRIVACY_ADDRESS, services);
    LinkButton(*terms, TERMS_ADDRESS, services);
    auto* view = Window<UiInfoView>(frame, services);
    view->SetText(text);
    CloseWith(*close, *view, services);
    // The version is the one value the view is initialised with; without an application service it
    // is an empty string, and the window is built all the same.
    view->Initialize(services.application != nullptr ? services.application->Version() : std::string());
    view->SetWindowElements(frame.backdrop, frame.panel);
}

} // namespace

// The signals are declared first, before any view or language entry is given the bus. The scene
// adopts the canvas before the windows are built, so they all come to hang under a root that
// already belongs to it.
void Build(Stage& stage, Scene& scene, UiArt& art, Container& container) {
    DeclareSettingsSignals(*container.Resolve<SignalBus>());
    Node* canvas = stage.CreateRoot("SettingsCanvas");
    scene.Adopt(canvas);
    canvas->AddComponent<Canvas>()->SetSortingOrder(SORTING_ORDER);

    // Each service is looked up once and shared by the four windows. The handles from TryResolve
    // end with their statements, so the pointers stay valid only while the container or another
    // owner keeps the services alive.
    Services services{container};
    services.audio = container.TryResolve<AudioManager>().get();
    services.volumes = container.TryResolve<ExposedAudioParams>().get();
    services.vibration = container.TryResolve<VibrationManager>().get();
    services.application = container.TryResolve<Application>().get();
    services.prefs = container.TryResolve<PlayerPrefs>().get();

    BuildSettingsWindow(*canvas, art, services);
    BuildProfileWindow(*canvas, art, services);
    BuildLanguageWindow(*canvas, art, services);
    BuildInfoWindow(*canvas, art, services);
}

} // namespace twinspot::SettingsWindowsBuilder
