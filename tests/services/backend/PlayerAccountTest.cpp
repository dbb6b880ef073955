/*
 * Runs sign-in, account information and the player's name and picture against an embedded backend
 * that keeps its data in a temporary folder. PlayFabLogin signs in, PlayFabInfo then fetches the
 * account, and PlayerInfoController joins that with the local record, the Facebook identity and
 * the save signal. Answers arrive through the main-thread queue, so the tests start the objects
 * and pump until a condition holds. Listeners are added before anything is started, so that no
 * event is missed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/utils/RandomSource.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/render/Sprite.h"
#include "platform/backend/client/EmbeddedBackend.h"
#include "platform/backend/client/PlayFabClient.h"
#include "platform/identity/IFacebookIdentity.h"
#include "platform/reachability/IReachability.h"
#include "protocol/ErrorCodes.h"
#include "service/ServerClock.h"
#include "services/backend/PlayFabInfo.h"
#include "services/backend/PlayFabLogin.h"
#include "services/backend/PlayerInfoController.h"
#include "services/backend/SaveProfileSignal.h"
#include "support/PumpUntil.h"
#include "userdata/data/PlayerInfoData.h"

namespace twinspot {
namespace {

// The flag can be changed by a test; the offline test clears it before it builds the controller.
class SwitchableReachability final : public IReachability {
public:
    bool online = true;
    bool IsOnline() const override { return online; }
};

// A signed-in Facebook user whose answers the test gives.
class FakeFacebook final : public IFacebookIdentity {
public:
    bool loggedIn = true;
    std::string firstName = "Maximilian-Alexander"; // 20 characters
    std::shared_ptr<Sprite> picture;
    int nameRequests = 0;

    bool IsLoggedIn() const override { return loggedIn; }
    // The answer comes before this call returns, so the caller must be ready for its handler to
    // run at once. The counter lets a test show that the name is not asked for twice.
    void RequestFirstName(NameHandler done) override {
        ++nameRequests;
        done(firstName, "");
    }
    // An error text is given just when there is no picture.
    void RequestPicture(PictureHandler done) override { done(picture, picture ? "" : "no picture"); }
};

// The sprites have no texture; the tests tell them apart by name alone.
std::shared_ptr<Sprite> NamedSprite(const std::string& name) {
    return std::make_shared<Sprite>(nullptr, Rect{}, SpriteBorder{}, name);
}

class PlayerAccountTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side from sharing one
        // database.
        folder = std::filesystem::temp_directory_path() /
                 ("twinspot-account-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name, and its accounts would
        // change the results.
        std::filesystem::remove_all(folder);
        bus.Declare<SaveProfileSignal>();
        // Ten pictures, "avatar0" to "avatar9", make 9 the last valid index.
        for (int i = 0; i < 10; ++i) {
            icons.push_back(NamedSprite("avatar" + std::to_string(i)));
        }
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    template <class Done>
    bool Pump(Done done) {
        return twinspot::test_support::PumpUntil(queue, done);
    }

    std::filesystem::path folder;
    MainThreadQueue queue;
    server::ManualServerClock clock{1'767'000'000'000};
    SignalBus bus;
    RandomSource random{7};
    SwitchableReachability reachability;
    std::vector<std::shared_ptr<Sprite>> icons;
};

TEST_F(PlayerAccountTest, SignInThenAccountInfoThenNameUpdateFetchesItAgain) {
    auto transport = EmbeddedBackend::MakeTransport(queue, {folder, {}, &clock, 0});
    PlayFabClient client(*transport, EmbeddedBackend::TITLE_ID);
    PlayFabLogin login(client, "device-7", true);
    PlayFabInfo info(client, login);
    int logged = 0;
    int received = 0;
    login.PlayFabLogged().Add([&] { ++logged; }).Release();
    info.AccountInfoRecieved().Add([&](const protocol::UserAccountInfo&) { ++received; }).Release();
    // The account side starts before the login, so it is already listening when the sign-in is
    // reported.
    info.Start();
    login.Start();
    ASSERT_TRUE(Pump([&] { return received == 1; }));
    EXPECT_EQ(logged, 1);
    EXPECT_TRUE(login.IsLogged());
    EXPECT_EQ(login.PlayerPlayfabId(), info.AccountInfo()->PlayFabId);
    EXPECT_FALSE(info.IsFacebookLinked());

    ScopedLogCapture capture;
    info.SetPlayFabName("Wanderer");
    // A second account answer proves that the rename led to a new fetch, so the name checked below
    // comes from the backend and not from a local copy.
    ASSERT_TRUE(Pump([&] { return received == 2; }));
    EXPECT_TRUE(capture.Contains("[PlayFabInfo] Name updated to Wanderer"));
    EXPECT_EQ(info.AccountInfo()->TitleInfo.DisplayName, "Wanderer");
}

// A name another player has is refused by the backend: the player's name goes back to the one before,
// locally too, and the refusal is told with the refused name and the backend's reason.
TEST_F(PlayerAccountTest, ANameTakenByAnotherPlayerIsRefusedAndTheOldNameStays) {
    auto transport = EmbeddedBackend::MakeTransport(queue, {folder, {}, &clock, 0});
    PlayFabClient client(*transport, EmbeddedBackend::TITLE_ID);
    PlayFabLogin otherLogin(client, "device-other", true);
    PlayFabInfo otherInfo(client, otherLogin);
    int otherReceived = 0;
    otherInfo.AccountInfoRecieved().Add([&](const protocol::UserAccountInfo&) { ++otherReceived; }).Release();
    otherInfo.Start();
    otherLogin.Start();
    // The other player is waited for at each step. After the second account answer the backend
    // holds "Wanderer", so the name is surely taken when this player asks for it.
    ASSERT_TRUE(Pump([&] { return otherReceived == 1; }));
    otherInfo.SetPlayFabName("Wanderer");
    ASSERT_TRUE(Pump([&] { return otherReceived == 2; }));

    PlayFabLogin login(client, "device-9", true);
    PlayFabInfo info(client, login);
    PlayerInfoData record;
    // This sets the local record only; the backend learns the name from SetPlayerName further
    // down.
    record.SetCurrentName("Traveller");
    PlayerInfoController controller({record, info, reachability, nullptr, bus, random}, icons);
    int received = 0;
    info.AccountInfoRecieved().Add([&](const protocol::UserAccountInfo&) { ++received; }).Release();
    std::vector<std::pair<std::string, int>> refusals;
    controller.NameRefused().Add([&](const std::string& name, int code) { refusals.emplace_back(name, code); }).Release();
    controller.Start();
    info.Start();
    login.Start();
    ASSERT_TRUE(Pump([&] { return received == 1; }));
    controller.SetPlayerName("Traveller"); // the name the backend has for this player
    // The backend must have accepted "Traveller" before the next request, so that the refusal has
    // a confirmed name to go back to.
    ASSERT_TRUE(Pump([&] { return info.AccountInfo()->TitleInfo.DisplayName == "Traveller"; }));

    // One signal carries both the avatar index and the name, and only the name can be refused.
    bus.Fire(SaveProfileSignal{{3}, "Wanderer"});
    EXPECT_EQ(controller.PlayerName(), "Wanderer") << "shown at once, until the backend answers";
    ASSERT_TRUE(Pump([&] { return !refusals.empty(); }));
    // The whole list is compared, so a refusal told twice would fail too.
    EXPECT_EQ(refusals, (std::vector<std::pair<std::string, int>>{
                            {"Wanderer", static_cast<int>(protocol::ErrorCode::NameNotAvailable)}}));
    EXPECT_EQ(controller.PlayerName(), "Traveller");
    EXPECT_EQ(record.CurrentName(), "Traveller");
    EXPECT_EQ(record.Avatar(), 3) << "the avatar was not refused";

    // A free name goes through and is not taken back.
    bus.Fire(SaveProfileSignal{{3}, "Pathfinder"});
    // The name is read from the account information, so this waits for the backend's acceptance
    // and not for the local name, which changes at once.
    ASSERT_TRUE(Pump([&] { return info.AccountInfo()->TitleInfo.DisplayName == "Pathfinder"; }));
    EXPECT_EQ(refusals.size(), 1u);
    EXPECT_EQ(record.CurrentName(), "Pathfinder");
}

TEST_F(PlayerAccountTest, FailedSignInIsReported) {
    std::filesystem::create_directories(folder);
    // A plain file stands where the database path needs a folder, so the backend cannot create its
    // storage and the sign-in fails.
    std::ofstream(folder / "file") << "x";
    auto transport = EmbeddedBackend::MakeTransport(queue, {folder / "file" / "db", {}, &clock, 0});
    PlayFabClient client(*transport, EmbeddedBackend::TITLE_ID);
    PlayFabLogin login(client, "device-7", true);
    bool failed = false;
    login.PlayFabLoginFailed().Add([&] { failed = true; }).Release();
    ScopedLogCapture capture;
    login.Start();
    ASSERT_TRUE(Pump([&] { return failed; }));
    EXPECT_FALSE(login.IsLogged());
    EXPECT_TRUE(capture.Contains("[PlayFabLogin] PlayFab login error:"));
}

TEST_F(PlayerAccountTest, FirstLaunchOfflineKeepsTheDefaultNameUnstored) {
    auto transport = EmbeddedBackend::MakeTransport(queue, {folder, {}, &clock, 0});
    PlayFabClient client(*transport, EmbeddedBackend::TITLE_ID);
    // This login is never started, so no account information arrives to replace the default name.
    PlayFabLogin login(client, "device-7", false);
    PlayFabInfo info(client, login);
    PlayerInfoData record;
    reachability.online = false;
    PlayerInfoController controller({record, info, reachability, nullptr, bus, random}, icons);
    controller.Start();
    const std::string name = controller.PlayerName();
    // The default name is "user" and a number of five digits, 10000 to 99999, which makes 4 + 5 =
    // 9 characters.
    ASSERT_EQ(name.size(), 9u);
    EXPECT_EQ(name.substr(0, 4), "user");
    const int number = std::stoi(name.substr(4));
    EXPECT_GE(number, 10000);
    EXPECT_LE(number, 99999);
    // The made-up name is shown but not stored, and the launch still counts as the first.
    EXPECT_FALSE(record.CurrentName().has_value());
    EXPECT_TRUE(controller.IsFirstLaunch());

    // The profile window saves name and avatar; the avatar index is limited to the last picture.
    bus.Fire(SaveProfileSignal{{12}, "Traveller"});
    EXPECT_EQ(record.CurrentName(), "Traveller");
    // The record keeps 12 as it was given. The limit applies when the picture is looked up: of ten
    // icons the last is index 9.
    EXPECT_EQ(record.Avatar(), 12);
    EXPECT_EQ(controller.PlayerIcon()->Name(), "avatar9");
}

TEST_F(PlayerAccountTest, FacebookNameAndPictureWinUntilUnlinked) {
    auto transport = EmbeddedBackend::MakeTransport(queue, {folder, {}, &clock, 0});
    PlayFabClient client(*transport, EmbeddedBackend::TITLE_ID);
    PlayFabLogin login(client, "device-8", true);
    PlayFabInfo info(client, login);
    PlayerInfoData record;
    // A stored name and avatar are set first, to show what the Facebook data replaces and what
    // comes back after unlinking.
    record.SetCurrentName("Stored");
    record.SetAvatar(4);
    FakeFacebook facebook;
    facebook.picture = NamedSprite("facebook");
    PlayerInfoController controller({record, info, reachability, &facebook, bus, random}, icons);
    int updates = 0;
    controller.InfoUpdated().Add([&] { ++updates; }).Release();
    info.Start();
    controller.Start();
    login.Start();
    ASSERT_TRUE(Pump([&] { return controller.IsFacebookNameAvailable(); }));
    // The name of 20 characters is cut to its first 15, and the cut form is what gets stored as
    // well.
    EXPECT_EQ(controller.PlayerName(), "Maximilian-Alex");
    EXPECT_EQ(record.CurrentName(), "Maximilian-Alex");
    EXPECT_EQ(controller.PlayerIcon()->Name(), "facebook");
    // The Facebook picture is recorded as a special avatar id, which overwrites the 4 set above.
    EXPECT_EQ(record.Avatar(), PlayerInfoController::FACEBOOK_ICON_ID);
    // Once available, the name is not requested again with later account information.
    const int requests = facebook.nameRequests;
    info.GetAccountInfo();
    ASSERT_TRUE(Pump([&] { return info.IsAccountInfoUpdated(); }));
    // Draining the rest of the queue lets a late name request show itself before the count is
    // compared.
    queue.Drain();
    EXPECT_EQ(facebook.nameRequests, requests);

    const int before = updates;
    controller.OnFacebookUnlinked();
    EXPECT_EQ(updates, before + 1);
    // The earlier name returns although the record's current name had been overwritten by the
    // Facebook one. The avatar does not: index 4 is gone, and the first picture is shown.
    EXPECT_EQ(controller.PlayerName(), "Stored");
    EXPECT_EQ(controller.PlayerIcon()->Name(), "avatar0");
}

} // namespace
} // namespace twinspot
