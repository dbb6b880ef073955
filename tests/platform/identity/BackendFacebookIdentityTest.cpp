/*
 * Signs a Facebook identity in through the embedded backend and follows it until the backend has
 * linked it to a player account. A PlayFabClient sits on a transport and a BackendFacebookIdentity
 * on the client, and the backend login has to finish before the identity can sign in. Answers
 * arrive through a shared MainThreadQueue, so the tests pump it after each request. The picture
 * test needs no backend and compares generated images by their pixels.
 */
#include "platform/identity/BackendFacebookIdentity.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/MainThreadQueue.h"
#include "engine/render/Sprite.h"
#include "platform/backend/client/EmbeddedBackend.h"
#include "platform/backend/client/PlayFabClient.h"
#include "platform/identity/ProviderPicture.h"
#include "service/ServerClock.h"
#include "support/PumpUntil.h"

namespace twinspot {
namespace {

using twinspot::test_support::PumpUntil;

// pitch is the length of one row in bytes, so pitch times h spans the whole surface. The braces
// pick the vector's range constructor, because a pointer does not convert to std::uint8_t. The
// result is a copy, so two sprites compare by content and not by address.
std::vector<std::uint8_t> Pixels(const Sprite& sprite) {
    const SDL_Surface* surface = sprite.GetTexture()->Surface();
    const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
    return {bytes, bytes + surface->pitch * surface->h};
}

// One device of the embedded backend: the backend login, then the Facebook identity on top.
struct Device {
    Device(MainThreadQueue& queue, const std::filesystem::path& folder, const server::IServerClock& clock,
           const std::string& deviceId)
        : transport(EmbeddedBackend::MakeTransport(queue, {folder, {}, &clock, 0})),
          client(*transport, EmbeddedBackend::TITLE_ID),
          facebook(client, queue) {
        // The login is only started here. The caller pumps the queue until loggedIn is set and
        // must keep the Device in place meanwhile, because the handler holds its address.
        client.LoginWithAndroidDeviceID(
            deviceId, true, [this](const protocol::LoginResult&) { loggedIn = true; },
            [](const PlayFabError& e) { ADD_FAILURE() << e.GenerateErrorReport("login"); });
    }

    // Turns the asynchronous sign-in into a plain call by pumping the queue until the handler has
    // run. An empty result means success; if the handler never ran, the text is "no answer", so a
    // caller that expects an empty string fails then too.
    std::string SignIn(MainThreadQueue& queue, const std::string& name) {
        std::optional<std::string> error;
        facebook.SignIn(name, {}, [&](const std::string& e) { error = e; });
        EXPECT_TRUE(PumpUntil(queue, [&] { return error.has_value(); }));
        return error.value_or("no answer");
    }

    // The order of these members matters: client refers to transport and facebook to client, so
    // they are built in this order and destroyed in reverse.
    std::unique_ptr<IBackendTransport> transport;
    PlayFabClient client;
    BackendFacebookIdentity facebook;
    bool loggedIn = false;
};

class BackendFacebookIdentityTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("twinspot-identity-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    // A Device is local to its test body and is destroyed before the fixture, so the queue and
    // clock it was given outlive it, and TearDown removes the folder after the transport has gone.
    MainThreadQueue queue;
    server::ManualServerClock clock{1'767'000'000'000};
};

TEST_F(BackendFacebookIdentityTest, SignInGivesTheNameThePictureAndATokenTheBackendLinks) {
    Device device(queue, folder, clock, "device-fb");
    ASSERT_TRUE(PumpUntil(queue, [&] { return device.loggedIn; }));
    EXPECT_FALSE(device.facebook.IsLoggedIn());
    std::optional<std::string> earlyError;
    device.facebook.RequestFirstName([&](const std::string&, const std::string& e) { earlyError = e; });
    ASSERT_TRUE(PumpUntil(queue, [&] { return earlyError.has_value(); }));
    EXPECT_FALSE(earlyError->empty()) << "nobody is signed in yet";

    ASSERT_EQ(device.SignIn(queue, "Ada Lovelace"), "");
    EXPECT_TRUE(device.facebook.IsLoggedIn());
    EXPECT_FALSE(device.facebook.UserId().empty());

    std::optional<std::string> firstName;
    device.facebook.RequestFirstName([&](const std::string& name, const std::string& e) {
        EXPECT_EQ(e, "");
        firstName = name;
    });
    EXPECT_FALSE(firstName.has_value()) << "answers come on a later turn of the main thread";
    ASSERT_TRUE(PumpUntil(queue, [&] { return firstName.has_value(); }));
    EXPECT_EQ(*firstName, "Ada");

    std::shared_ptr<Sprite> picture;
    device.facebook.RequestPicture([&](std::shared_ptr<Sprite> p, const std::string& e) {
        EXPECT_EQ(e, "");
        picture = std::move(p);
    });
    ASSERT_TRUE(PumpUntil(queue, [&] { return picture != nullptr; }));
    EXPECT_EQ(picture->Width(), 200.0f);
    EXPECT_EQ(picture->Height(), 200.0f);

    // The token the provider minted links this player's account to that Facebook user.
    bool linked = false;
    device.client.Call<nlohmann::json>(
        "LinkFacebookAccount", nlohmann::json{{"AccessToken", device.facebook.AccessToken()}},
        [&](const nlohmann::json&) { linked = true; },
        [](const PlayFabError& e) { ADD_FAILURE() << e.GenerateErrorReport("link"); });
    ASSERT_TRUE(PumpUntil(queue, [&] { return linked; }));
    std::optional<protocol::GetAccountInfoResult> info;
    // The account is read back from the backend, so the check rests on what it recorded and not
    // just on the link call succeeding.
    device.client.GetAccountInfo([&](const protocol::GetAccountInfoResult& r) { info = r; }, nullptr);
    ASSERT_TRUE(PumpUntil(queue, [&] { return info.has_value(); }));
    ASSERT_TRUE(info->AccountInfo.FacebookInfo.has_value());
    EXPECT_EQ(info->AccountInfo.FacebookInfo->FacebookId, device.facebook.UserId());

    // Signing out takes effect at once: the checks below run without pumping the queue.
    device.facebook.SignOut();
    EXPECT_FALSE(device.facebook.IsLoggedIn());
    EXPECT_TRUE(device.facebook.AccessToken().empty());
}

TEST_F(BackendFacebookIdentityTest, SignInNeedsABackendLoginFirst) {
    // The same layers as in Device but without the login call, which is what makes SignIn end with
    // an error here.
    auto transport = EmbeddedBackend::MakeTransport(queue, {folder, {}, &clock, 0});
    PlayFabClient client(*transport, EmbeddedBackend::TITLE_ID);
    BackendFacebookIdentity facebook(client, queue);
    std::optional<std::string> error;
    facebook.SignIn("Ada Lovelace", {}, [&](const std::string& e) { error = e; });
    ASSERT_TRUE(PumpUntil(queue, [&] { return error.has_value(); }));
    EXPECT_FALSE(error->empty());
    EXPECT_FALSE(facebook.IsLoggedIn());
}

TEST(ProviderPicture, IsTheSameForOneUserAndDiffersBetweenUsers) {
    // The first two ids are equal and the third differs only in its last digit, so even
    // neighbouring ids must give different pictures.
    const auto first = ProviderPicture::Make("1000000000000001");
    const auto again = ProviderPicture::Make("1000000000000001");
    const auto other = ProviderPicture::Make("1000000000000002");
    ASSERT_TRUE(first && again && other);
    EXPECT_EQ(first->GetTexture()->Width(), ProviderPicture::SIZE);
    EXPECT_EQ(first->GetTexture()->Height(), ProviderPicture::SIZE);
    EXPECT_EQ(Pixels(*first), Pixels(*again));
    EXPECT_NE(Pixels(*first), Pixels(*other));
}

} // namespace
} // namespace twinspot
