/*
 * Runs Facebook, Google and Apple sign-in end to end against an embedded backend kept in a
 * temporary folder. A Device wires up one installation's client, login, preferences, coins, record
 * and sync, and several Devices can share the fixture's transport, queue and clock. Replies arrive
 * through the queue, so a test starts an action, pumps until a counter or flag changes, then
 * checks coins, progress and preferences. Destroying a Device writes its data out, and making
 * another with the same name acts as a restart. The last test maps backend errors to message keys
 * without any Device.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/di/Container.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "economy/currencies/Currency.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/currencies/GameCurrencies.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/backend/client/EmbeddedBackend.h"
#include "platform/backend/client/PlayFabClient.h"
#include "platform/identity/BackendFacebookIdentity.h"
#include "service/ServerClock.h"
#include "services/backend/PlayFabFacebook.h"
#include "services/backend/PlayFabInfo.h"
#include "services/backend/PlayFabLogin.h"
#include "services/backend/ProgressSync.h"
#include "services/backend/SignInMessages.h"
#include "services/backend/SocialLogin.h"
#include "protocol/ErrorCodes.h"
#include "support/PumpUntil.h"
#include "userdata/PlayerProfile.h"
#include "userdata/signals/PlayerProfileDirtySignal.h"

namespace twinspot {
namespace {

// In milliseconds, the unit the fixture's clock counts in: 3600 * 1000 = 3,600,000.
constexpr std::int64_t HOUR = 3600LL * 1000;

// One installation: its own data folder, backend account, preferences, record and coins, against a backend
// that another installation may share.
struct Device {
    Device(const std::filesystem::path& folder, IBackendTransport& transport, MainThreadQueue& queue,
           const std::string& deviceId)
        : client(transport, EmbeddedBackend::TITLE_ID),
          login(client, deviceId, true),
          info(client, login),
          identity(client, queue),
          prefs(folder),
          currencies(std::make_shared<CurrencyManager>(CreateGameCurrencies())),
          profile(PlayerProfileSettings{folder, "1.0"}),
          sync(client, profile, bus, queue),
          facebook({client, identity, info, prefs, *currencies->GetCurrency("Soft"), sync}),
          google(client, info, prefs, *currencies->GetCurrency("Soft"), sync),
          apple(client, info, prefs, *currencies->GetCurrency("Soft"), sync) {
        // Start-up order matters from here on: the signal is declared and the currencies are bound
        // before the profile is injected and loaded, and the sync starts on a record that is
        // already loaded.
        bus.Declare<PlayerProfileDirtySignal>();
        container.BindInstance<CurrencyManager, ICurrencyRegistry>(currencies);
        profile.Inject(container);
        profile.Initialize(container, bus);
        profile.Load();
        sync.Start();
        info.Start();
        facebook.Start();
        // The handlers capture this and go on counting after the constructor returns, so a Device
        // must stay at one address. MakeDevice keeps it behind a unique_ptr for its whole life.
        facebook.FacebookLinked().Add([this] { ++linked; }).Release();
        facebook.FacebookUnlinked().Add([this] { ++unlinked; }).Release();
        facebook.FacebookError().Add([this] { ++errors; }).Release();
        // The casts give both list entries one pointer type; with a GoogleLogin* beside an
        // AppleLogin* the loop could not deduce the list's element type. Both logins feed the same
        // three counters as Facebook, so a test can mix networks and still count outcomes in one
        // place.
        for (SocialLogin* social : {static_cast<SocialLogin*>(&google), static_cast<SocialLogin*>(&apple)}) {
            social->Start();
            social->Logged().Add([this] { ++linked; }).Release();
            social->LogOuted().Add([this] { ++unlinked; }).Release();
            social->LogError().Add([this] { ++errors; }).Release();
        }
        // Started last, when the handlers above are in place, so that nothing set off by the login
        // is missed by the counters.
        login.Start();
    }
    // As the game quits: the record and the preferences reach the disk.
    ~Device() {
        // A destructor's body runs before its members are destroyed, so the record and preferences
        // are still whole here. A test that restarts a device must destroy the old Device before
        // building the new one, or the new one reads files that have not been written yet.
        profile.Dispose();
        prefs.Save();
    }

    float Coins() const { return currencies->GetCurrency("Soft")->Amount(); }

    // Members are built in this order, whatever the initializer list says, and destroyed in
    // reverse. Later ones are handed references to earlier ones: login needs client, sync needs
    // profile and bus, and the three sign-ins need info, prefs, the "Soft" currency and sync.
    // Moving a member above something it refers to would hand it an object that does not exist
    // yet.
    SignalBus bus;
    Container container;
    PlayFabClient client;
    PlayFabLogin login;
    PlayFabInfo info;
    BackendFacebookIdentity identity;
    PlayerPrefs prefs;
    std::shared_ptr<CurrencyManager> currencies;
    PlayerProfile profile;
    ProgressSync sync;
    PlayFabFacebook facebook;
    GoogleLogin google;
    AppleLogin apple;
    // Shared by all three networks and counted per Device, so they start at zero again after a
    // restart.
    int linked = 0;
    int unlinked = 0;
    int errors = 0;
};

class SocialSignInTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep test processes running side by side out of each other's
        // folders. The folder is emptied first in case a run that ended early left files under the
        // same name.
        root = std::filesystem::temp_directory_path() /
               ("twinspot-signin-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        // The backend gets the clock by address, so clock.Advance in a test moves the backend's
        // time too. Its data sits beside the device folders and outlasts each Device, which is how
        // links and progress reach a restarted or second installation.
        transport = EmbeddedBackend::MakeTransport(queue, {root / "backend", {}, &clock, 0});
    }
    // Devices are locals of the test body, so their destructors have already written their files
    // when the folder is removed.
    void TearDown() override { std::filesystem::remove_all(root); }

    // The name serves as both folder and device id: a repeated name is the same installation
    // started again, a new name is another installation. The login is checked with EXPECT because
    // the ASSERT macros return without a value and cannot be used in a function that returns one.
    std::unique_ptr<Device> MakeDevice(const std::string& name) {
        std::filesystem::create_directories(root / name);
        auto device = std::make_unique<Device>(root / name, *transport, queue, name);
        EXPECT_TRUE(Pump([&] { return device->login.IsLogged(); }));
        return device;
    }

    template <class Done>
    bool Pump(Done done) {
        // The queue is the one given to the transport and to each Device, so running it is what
        // lets their callbacks happen.
        return test_support::PumpUntil(queue, done);
    }

    // Signs in as `account` and waits for the link or the error.
    bool SignIn(Device& device, const std::string& account) {
        // Links and errors are added together so that a refusal ends the wait as well. True
        // therefore means exactly one outcome, not a successful link; callers check linked, errors
        // or coins for that. With a sum of 2 before, the result must be 3, and 4 would mean one
        // attempt was reported twice. Waiting for IsBusy to clear lets the next action start at
        // once.
        const int before = device.linked + device.errors;
        device.facebook.LoginFacebook(account);
        return Pump([&] { return device.linked + device.errors > before && !device.facebook.IsBusy(); }) &&
               device.linked + device.errors == before + 1;
    }

    bool SignOut(Device& device) {
        // Only an unlink ends this wait, so a sign-out that is refused comes back as false from
        // Pump.
        const int before = device.unlinked;
        device.facebook.UnlinkFacebook();
        return Pump([&] { return device.unlinked > before; });
    }

    // The same through Google or Apple.
    bool SignIn(Device& device, SocialLogin& social, const std::string& account) {
        // Counts as the Facebook overload does, but asks the given login whether it is still busy.
        const int before = device.linked + device.errors;
        social.Login(account);
        return Pump([&] { return device.linked + device.errors > before && !social.IsBusy(); }) &&
               device.linked + device.errors == before + 1;
    }

    bool SignOut(Device& device, SocialLogin& social) {
        // An error ends the wait here too, and the check on unlinked then turns it into false.
        const int before = device.unlinked + device.errors;
        social.LogOut();
        return Pump([&] { return device.unlinked + device.errors > before; }) && device.unlinked == before + 1;
    }

    std::filesystem::path root;
    // Queue and clock stand above the transport that uses them, so they are built before it and
    // destroyed after it.
    MainThreadQueue queue;
    server::ManualServerClock clock{1'767'000'000'000};
    std::unique_ptr<IBackendTransport> transport;
};

// Links one account, links it again, then links another, with sign-outs between: three links, yet
// only the first adds the 200 coins. The "present" preference records that it has been paid.
TEST_F(SocialSignInTest, PresentIsGrantedOnceAcrossUnlinkAndRelink) {
    auto device = MakeDevice("phone");
    const float start = device->Coins();
    ASSERT_TRUE(SignIn(*device, "Ada Lovelace"));
    EXPECT_EQ(device->linked, 1);
    EXPECT_EQ(device->Coins(), start + 200.0f);
    EXPECT_TRUE(device->facebook.WasLinked());
    EXPECT_EQ(device->prefs.GetInt("present"), 1);
    EXPECT_EQ(device->prefs.GetInt("was_linked"), 1);

    ASSERT_TRUE(SignOut(*device));
    EXPECT_FALSE(device->facebook.IsFacebookLogged());
    EXPECT_TRUE(device->facebook.WasLinked()) << "was_linked remembers that this device was linked";
    ASSERT_TRUE(SignIn(*device, "Ada Lovelace"));
    ASSERT_TRUE(SignOut(*device));
    ASSERT_TRUE(SignIn(*device, "Someone Else"));
    EXPECT_EQ(device->linked, 3);
    EXPECT_EQ(device->errors, 0);
    EXPECT_EQ(device->Coins(), start + 200.0f);

    // The present belongs to the installation: a restart reads "present" back and pays nothing more.
    device.reset();
    // The old Device was destroyed just before, so its preferences are on disk for this one to
    // read.
    auto again = MakeDevice("phone");
    EXPECT_TRUE(again->facebook.WasLinked());
    // The last account linked before the restart is still linked, so it has to be released before
    // another sign-in.
    ASSERT_TRUE(SignOut(*again));
    ASSERT_TRUE(SignIn(*again, "Ada Lovelace"));
    // One, not four: the counter belongs to the new Device.
    EXPECT_EQ(again->linked, 1);
    EXPECT_EQ(again->Coins(), start + 200.0f);
}

// Follows one account over three installations. Progress goes 5, 12, 13, and each installation
// that joins must take over the highest level sent so far.
TEST_F(SocialSignInTest, SecondDevicePlaysOnWithTheFirstOnesProgress) {
    {
        auto first = MakeDevice("first");
        ASSERT_TRUE(SignIn(*first, "Grace Hopper"));
        first->profile.Data().PlayerProgress.SetLastLevelId(5);
        // Waits until level 5 has been sent; leaving the block earlier would destroy the Device
        // with the upload still under way.
        ASSERT_TRUE(Pump([&] { return !first->sync.IsSending(); }));
    }
    {
        // After a restart the backend reports the link, and the progress is kept in step again.
        auto first = MakeDevice("first");
        // Being linked is learned from the backend after login, so both conditions are awaited
        // before the record is changed again.
        ASSERT_TRUE(Pump([&] { return first->sync.IsLinked() && !first->sync.IsSending(); }));
        EXPECT_TRUE(first->facebook.IsLinked());
        EXPECT_EQ(first->profile.Data().PlayerProgress.LastLevelId(), 5);
        first->profile.Data().PlayerProgress.SetLastLevelId(12);
        // With the 200 from the first link the account now holds 1200. The second device takes
        // that over and adds its own 200, giving the 1400 checked below.
        first->currencies->GetCurrency("Soft")->Earn(1000.0f); // coins bought on the first device
        ASSERT_TRUE(Pump([&] { return !first->sync.IsSending(); }));
        first->profile.Save();
    }
    auto second = MakeDevice("second");
    // Lower than the account's 12, so the record from the backend has to win.
    second->profile.Data().PlayerProgress.SetLastLevelId(2);
    ASSERT_TRUE(SignIn(*second, "grace hopper")) << "the account name is compared regardless of case";
    EXPECT_EQ(second->profile.Data().PlayerProgress.LastLevelId(), 12) << "the record with more progress wins";
    // The first device's coins (its present included) come along; the present is granted once per
    // installation, so the second device's first link adds its own.
    EXPECT_EQ(second->Coins(), 1400.0f);
    EXPECT_EQ(second->prefs.GetInt("present"), 1);
    PlayerData onDisk;
    // Read from the file by a separate PlayerData while the device is still running, which shows
    // that the takeover itself saves and does not wait for the game to quit.
    ASSERT_TRUE(onDisk.Load(second->profile.SaveFilePath()).Loaded());
    EXPECT_EQ(onDisk.PlayerProgress.LastLevelId(), 12) << "the taken-over record is saved on the new device";

    // Progress made on the second device is sent back for the next device.
    second->profile.Data().PlayerProgress.SetLastLevelId(13);
    ASSERT_TRUE(Pump([&] { return !second->sync.IsSending(); }));
    second.reset();
    auto third = MakeDevice("third");
    ASSERT_TRUE(SignIn(*third, "Grace Hopper"));
    EXPECT_EQ(third->profile.Data().PlayerProgress.LastLevelId(), 13);
}

// Progress and coins are settled separately: the second device keeps its own level 20 against the
// account's 3, yet takes the account's 5200 coins (5000 earned plus the 200 present) over its own
// smaller balance. Its first link then adds another 200.
TEST_F(SocialSignInTest, DeviceAheadKeepsItsProgressAndTheLargerCoinBalance) {
    {
        auto first = MakeDevice("first");
        ASSERT_TRUE(SignIn(*first, "Alan Turing"));
        first->profile.Data().PlayerProgress.SetLastLevelId(3);
        first->currencies->GetCurrency("Soft")->Earn(5000.0f);
        ASSERT_TRUE(Pump([&] { return !first->sync.IsSending(); }));
    }
    auto second = MakeDevice("second");
    second->profile.Data().PlayerProgress.SetLastLevelId(20);
    ASSERT_TRUE(SignIn(*second, "Alan Turing"));
    EXPECT_EQ(second->profile.Data().PlayerProgress.LastLevelId(), 20);
    EXPECT_EQ(second->Coins(), 5200.0f + 200.0f) << "the larger balance stays, so coins paid for are never dropped";
}

TEST_F(SocialSignInTest, ExpiredTokenIsRefusedWithAMessageAndGrantsNothing) {
    auto device = MakeDevice("phone");
    const float start = device->Coins();
    // Opened before the sign-in, so the check that the token is not logged covers the whole
    // exchange.
    ScopedLogCapture capture;
    bool signedIn = false;
    // Signs in at the identity alone, which yields a token without linking. LoginFacebook would go
    // on to link at once and leave no moment for the token to expire.
    device->identity.SignIn("Late Comer", {}, [&](const std::string& error) { signedIn = error.empty(); });
    ASSERT_TRUE(Pump([&] { return signedIn; }));
    // Copied now because the refusal drops it, and the log check below still needs its text.
    const std::string token = device->identity.AccessToken();
    clock.Advance(2 * HOUR); // past the token's hour, within the session's day
    device->facebook.LinkFacebook();
    ASSERT_TRUE(Pump([&] { return device->errors == 1; }));
    EXPECT_EQ(device->facebook.LastMessage(), "signin.error.token");
    EXPECT_EQ(device->linked, 0);
    EXPECT_EQ(device->Coins(), start);
    EXPECT_FALSE(device->facebook.WasLinked());
    EXPECT_FALSE(device->facebook.IsFacebookLogged()) << "a refused token is dropped";
    EXPECT_TRUE(capture.Contains("InvalidFacebookToken"));
    EXPECT_FALSE(capture.Contains(token)) << "the token is never logged";

    // A fresh sign-in works.
    ASSERT_TRUE(SignIn(*device, "Late Comer"));
    // The refused try left errors at 1, so SignIn waited for the sum to go from 1 to 2. Nothing
    // was paid then, so this first real link still brings the present.
    EXPECT_EQ(device->Coins(), start + 200.0f);
}

// Google and Apple: the user id kept under their own key survives a restart, the progress follows the account to
// another device, and the present stays the one of whichever sign-in came first.
TEST_F(SocialSignInTest, GoogleAndAppleKeepTheirUserIdCarryTheProgressAndShareOnePresent) {
    struct Case {
        const char* name;
        // A function rather than a reference, because each pass builds new Devices and the login
        // has to be looked up in the current one.
        SocialLogin& (*of)(Device&);
        const char* key;
    };
    const std::vector<Case> cases{{"Google", [](Device& d) -> SocialLogin& { return d.google; }, "google_user-id"},
                                  {"Apple", [](Device& d) -> SocialLogin& { return d.apple; }, "user-id"}};
    for (const auto& [name, of, key] : cases) {
        SCOPED_TRACE(name);
        // Each network gets its own pair of installations, so a present paid in the Google pass
        // does not count in the Apple pass.
        const std::string first = std::string(name) + "-first";
        const std::string second = std::string(name) + "-second";
        {
            auto device = MakeDevice(first);
            const float start = device->Coins();
            ASSERT_TRUE(SignIn(*device, of(*device), "Mary Shelley"));
            EXPECT_EQ(device->Coins(), start + 200.0f);
            EXPECT_FALSE(device->prefs.GetString(key).empty());
            EXPECT_EQ(of(*device).UserId(), device->prefs.GetString(key));
            ASSERT_TRUE(SignOut(*device, of(*device)));
            EXPECT_EQ(device->prefs.GetString(key), "") << "signed out";
            ASSERT_TRUE(SignIn(*device, of(*device), "Mary Shelley"));
            EXPECT_EQ(device->Coins(), start + 200.0f) << "no second present";
            device->profile.Data().PlayerProgress.SetLastLevelId(9);
            ASSERT_TRUE(Pump([&] { return !device->sync.IsSending(); }));
            device->profile.Save();
        }
        {
            auto device = MakeDevice(first);
            // Checked without further pumping.
            EXPECT_TRUE(of(*device).IsLogged()) << "the connection survives a restart";
            // This one depends on the backend's answer, so it has to be awaited.
            EXPECT_TRUE(Pump([&] { return device->sync.IsLinked(); })) << "and keeps the progress in step";
        }
        auto device = MakeDevice(second);
        // A Facebook link first: the Google or Apple link after it pays nothing more.
        ASSERT_TRUE(SignIn(*device, "Someone On Facebook"));
        ASSERT_TRUE(SignOut(*device));
        const float afterFacebook = device->Coins();
        ASSERT_TRUE(SignIn(*device, of(*device), "mary shelley"));
        EXPECT_EQ(device->profile.Data().PlayerProgress.LastLevelId(), 9) << "the account's progress";
        // A lower bound, because linking may raise the coins to the account's balance if that is
        // larger. That no second present was paid is left to the first device's exact check above.
        EXPECT_GE(device->Coins(), afterFacebook);
        EXPECT_EQ(device->prefs.GetInt("present"), 1);
    }
}

// A refused link says so in words the player can act on: a refused token, no connection, or another failure.
TEST(SignInMessagesTest, RefusalsAreToldApart) {
    struct Case {
        int httpCode;
        protocol::ErrorCode code;
        const char* message;
    };
    // The rows show what decides the message. HTTP code 0 means offline even though the error code
    // says InternalServerError, while the two rows with 400 differ only by error code: a bad token
    // gets its own message and a claimed account the general one.
    for (const auto& [httpCode, code, message] :
         std::vector<Case>{{400, protocol::ErrorCode::InvalidFacebookToken, "signin.error.token"},
                           {401, protocol::ErrorCode::NotAuthorized, "signin.error.token"},
                           {0, protocol::ErrorCode::InternalServerError, "signin.error.offline"},
                           {400, protocol::ErrorCode::LinkedAccountAlreadyClaimed, "signin.error.failed"}}) {
        PlayFabError error;
        error.HttpCode = httpCode;
        error.ErrorCode = static_cast<int>(code);
        EXPECT_EQ(SignInMessages::For(error), message) << protocol::ErrorName(code);
    }
}

} // namespace
} // namespace twinspot
