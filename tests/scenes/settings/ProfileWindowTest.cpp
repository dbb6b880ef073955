/*
 * Checks the rules for player names, first on their own and then through the profile window that
 * applies them. The fixture builds the window by hand: a name field, a save button, a message and
 * three avatar entries, with handlers that record the signals the window fires. A test calls
 * Build, fires OpenProfileWindowSignal, edits the field or selects an entry, calls Save and then
 * looks at the recorded signal and the window. The last test binds a real PlayerInfoController
 * over an embedded backend before Build, and pumps a queue so that the backend's refusal can
 * travel back to the window.
 */
#include "ui/settings/UiSettingProfileView.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "gameplay/pictures/PictureData.h"
#include "scenes/gameplay/ScreenFixture.h"
#include "core/utils/RandomSource.h"
#include "engine/TempFolder.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/render/Sprite.h"
#include "platform/backend/client/EmbeddedBackend.h"
#include "platform/backend/client/PlayFabClient.h"
#include "platform/reachability/IReachability.h"
#include "services/backend/PlayFabInfo.h"
#include "services/backend/PlayFabLogin.h"
#include "services/backend/PlayerInfoController.h"
#include "services/backend/SaveProfileSignal.h"
#include "support/PumpUntil.h"
#include "userdata/data/PlayerInfoData.h"
#include "ui/localisation/TextLocalizationComponent.h"
#include "ui/settings/ProfileIconElement.h"
#include "ui/settings/ProfileNameRules.h"
#include "ui/settings/SettingsSignals.h"

namespace twinspot {
namespace {

TEST(ProfileNameRules, NamesTheBackendRefusesAreRefusedWithTheirReason) {
    using ProfileNameRules::Verdict;
    struct Case {
        const char* name;
        Verdict verdict;
    };
    // The names sit on the edges of the rules: three characters is the shortest accepted, and a
    // single space is allowed between words but not at either end or doubled. Length counts
    // characters, so "Аня" passes with three although it takes six bytes.
    const Case cases[] = {
        {"", Verdict::TooShort},
        {"ab", Verdict::TooShort},
        {"Ян", Verdict::TooShort}, // two characters in four bytes
        {"abc", Verdict::Ok},
        {"Аня", Verdict::Ok},
        {"Anna Maria", Verdict::Ok},
        {" Anna", Verdict::Spaces},
        {"Anna ", Verdict::Spaces},
        {"Anna  Maria", Verdict::Spaces},
        {"An\tna", Verdict::Characters},
        {"Anna\x7f", Verdict::Characters},
        {"An\xc2\x85na", Verdict::Characters}, // U+0085, a C1 control
        {"An\xffna", Verdict::Characters}, // not UTF-8
        {"Ann\xd0", Verdict::Characters}, // a cut sequence
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProfileNameRules::Check(c.name), c.verdict) << '"' << c.name << '"';
    }
    EXPECT_STREQ(ProfileNameRules::MessageKey(Verdict::Ok), "");
    EXPECT_STRNE(ProfileNameRules::MessageKey(Verdict::TooShort), ProfileNameRules::MessageKey(Verdict::Spaces));
}

TEST(ProfileNameRules, CutKeepsFifteenCharactersNotBytes) {
    // Twenty letters go in, and the fifteenth, o, is the last one kept.
    EXPECT_EQ(ProfileNameRules::Cut("abcdefghijklmnopqrst"), "abcdefghijklmno");
    // Eighteen two-byte letters come down to fifteen, which is thirty bytes. A cut at fifteen
    // bytes would keep seven letters and half of the eighth, leaving broken UTF-8.
    EXPECT_EQ(ProfileNameRules::Cut("ЖжЖжЖжЖжЖжЖжЖжЖжЖж"), "ЖжЖжЖжЖжЖжЖжЖжЖ");
    EXPECT_EQ(ProfileNameRules::Cut("short"), "short");
}

// The profile window over hand-made avatar entries and name field, without a player behind it.
class ProfileWindowTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        DeclareSettingsSignals(*bus);
        bus->Declare<SaveProfileSignal>();
    }
    void TearDown() override {
        player.reset();
        ScreenFixture::TearDown();
    }
    // The window, over the player information when a test has bound one.
    void Build() {
        root = stage->CreateRoot("ProfileWindow");
        Node* panel = root->AddChild("Panel");
        field = panel->AddChild("Field")->AddComponent<InputField>();
        save = panel->AddChild("Save")->AddComponent<Button>();
        Node* messageNode = panel->AddChild("Message");
        messageNode->AddComponent<Text>();
        message = messageNode->AddComponent<TextLocalizationComponent>();
        for (int i = 0; i < 3; ++i) {
            Node* cell = panel->AddChild("Avatar" + std::to_string(i));
            auto* entry = cell->AddComponent<ProfileIconElement>();
            // Frames and entries grow together, so frames[i] is the frame of entries[i], and a
            // test can read the selection from the frame's active flag.
            frames.push_back(cell->AddChild("Frame"));
            entry->SetElements(cell->AddComponent<Image>(), frames.back());
            entries.push_back(entry);
        }
        view = root->AddComponent<UiSettingProfileView>();
        container.Inject(*view);
        view->SetElements(field, save, message);
        view->SetEntries(entries);
        view->Initialize();
        view->SetWindowElements(nullptr, panel);
        // Release detaches the subscription from the temporary handle, so the handler still runs
        // after this statement and fills the fixture's fields.
        bus->Subscribe<SaveProfileSignal>([this](const SaveProfileSignal& s) { saved = s; }).Release();
        bus->Subscribe<ClickAvaSignal>([this](const ClickAvaSignal&) { ++avatarClicks; }).Release();
    }

    std::shared_ptr<PlayerInfoController> player;
    Node* root = nullptr;
    InputField* field = nullptr;
    Button* save = nullptr;
    TextLocalizationComponent* message = nullptr;
    std::vector<Node*> frames;
    std::vector<ProfileIconElement*> entries;
    UiSettingProfileView* view = nullptr;
    // Empty until a save is announced, which is how a test tells a refused save from an accepted
    // one.
    std::optional<SaveProfileSignal> saved;
    int avatarClicks = 0;
};

TEST_F(ProfileWindowTest, ARefusedNameCannotBeSavedAndSaysWhy) {
    Build();
    bus->Fire(OpenProfileWindowSignal{});
    ASSERT_TRUE(view->IsShown());
    // std::pair deduces const char* for both members, so literals of different lengths still give
    // pairs of one type, as the braced list needs.
    for (const auto& [name, key] : {std::pair{"ab", "settings_menu_profile.name_too_short"},
                                    std::pair{"two  spaces", "settings_menu_profile.name_spaces"}}) {
        SCOPED_TRACE(name);
        field->SetText(name);
        EXPECT_FALSE(view->CanSave());
        EXPECT_TRUE(message->GetNode().ActiveSelf());
        EXPECT_EQ(message->Key(), key);
        // Save is called directly, past the state of the button, so the method itself has to
        // refuse a bad name.
        view->Save();
        EXPECT_FALSE(saved.has_value());
        EXPECT_TRUE(view->IsShown()) << "the window stays for the player to mend the name";
    }
    // Three characters is the shortest valid name, and the message left by the previous bad name
    // must disappear with it.
    field->SetText("abc");
    EXPECT_TRUE(view->CanSave());
    EXPECT_FALSE(message->GetNode().ActiveSelf());
}

TEST_F(ProfileWindowTest, SavingHandsOnTheChosenAvatarAndTheCutNameAndCloses) {
    Build();
    bus->Fire(OpenProfileWindowSignal{});
    entries[2]->Select();
    EXPECT_EQ(avatarClicks, 1);
    EXPECT_TRUE(frames[2]->ActiveSelf());
    entries[1]->Select();
    EXPECT_FALSE(frames[2]->ActiveSelf()) << "the previous choice lets go";
    EXPECT_TRUE(frames[1]->ActiveSelf());
    entries[1]->Select();
    EXPECT_EQ(avatarClicks, 3) << "every tap is told, even on the selection";
    EXPECT_EQ(view->Selection(), entries[1]);

    // Eighteen characters are typed. The first name takes ten and the space one, so four letters
    // of the surname fit into fifteen. The field already holds the cut text before Save is called.
    field->SetText("Александра Петрова");
    EXPECT_EQ(field->GetText(), "Александра Петр");
    view->Save();
    ASSERT_TRUE(saved.has_value());
    // The id is 1, that of the entry selected last, and not 2 from the first tap.
    EXPECT_EQ(saved->ProfileView.id, 1);
    EXPECT_EQ(saved->ProfileName, "Александра Петр");
    EXPECT_FALSE(view->IsShown());
}

// Gives the controller a fixed answer, so the test does not depend on the network of the machine
// it runs on.
class AlwaysOnline final : public IReachability {
public:
    bool IsOnline() const override { return true; }
};

// Over the embedded backend, where another player already has the name: the saved window comes back with
// the refused name and says it is taken, and the player keeps the name he had.
TEST_F(ProfileWindowTest, ANameTheBackendRefusesBringsTheWindowBackWithTheReason) {
    test::TempFolder backendFolder;
    MainThreadQueue queue;
    auto transport = EmbeddedBackend::MakeTransport(queue, {backendFolder.Path(), {}, nullptr, 0});
    PlayFabClient client(*transport, EmbeddedBackend::TITLE_ID);
    // Backend answers arrive through the queue, so nothing moves on until it is pumped. Each wait
    // names the state it needs and is asserted, since the steps after it rely on that state.
    const auto pump = [&](auto done) { return test_support::PumpUntil(queue, done); };

    PlayFabLogin otherLogin(client, "device-other", true);
    PlayFabInfo otherInfo(client, otherLogin);
    otherInfo.Start();
    otherLogin.Start();
    ASSERT_TRUE(pump([&] { return otherInfo.AccountInfo().has_value(); }));
    otherInfo.SetPlayFabName("Wanderer");
    // The other player must really own the name before the second one asks for it, or the request
    // below could succeed.
    ASSERT_TRUE(pump([&] { return otherInfo.AccountInfo()->TitleInfo.DisplayName == "Wanderer"; }));

    PlayFabLogin login(client, "device-mine", true);
    PlayFabInfo info(client, login);
    PlayerInfoData record;
    record.SetCurrentName("Traveller");
    AlwaysOnline online;
    RandomSource random{5};
    player = std::make_shared<PlayerInfoController>(
        PlayerInfoController::Dependencies{record, info, online, nullptr, *bus, random},
        std::vector<std::shared_ptr<Sprite>>{});
    // Bound before Build, so that the window is injected with this controller.
    container.BindInstance<PlayerInfoController>(player);
    player->Start();
    info.Start();
    login.Start();
    ASSERT_TRUE(pump([&] { return info.AccountInfo().has_value(); }));
    Build();

    bus->Fire(OpenProfileWindowSignal{});
    EXPECT_EQ(field->GetText(), "Traveller");
    field->SetText("Wanderer");
    view->Save();
    // The window closes at once, without waiting for the backend: the queue has not been pumped
    // since Save.
    EXPECT_FALSE(view->IsShown());
    ASSERT_TRUE(pump([&] { return view->IsShown(); })) << "the refusal brings the window back";
    EXPECT_EQ(field->GetText(), "Wanderer") << "to be mended";
    EXPECT_TRUE(message->GetNode().ActiveSelf());
    EXPECT_EQ(message->Key(), "settings_menu_profile.name_taken");
    // Both the controller and the stored record must still hold the old name, although the field
    // shows the refused one.
    EXPECT_EQ(player->PlayerName(), "Traveller");
    EXPECT_EQ(record.CurrentName(), "Traveller");
}

} // namespace
} // namespace twinspot
