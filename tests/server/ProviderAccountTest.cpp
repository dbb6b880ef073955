/*
 * Drives the backend in process through its client operations to check how a provider account
 * carries saved progress between devices. The usual path is a device login that yields a ticket, a
 * provider sign-in that yields a token, a link that spends ticket and token together, and then
 * saving or loading progress. Signing in alone links nothing; progress calls are refused until the
 * link succeeds. Every test gets a new fixture, so links, progress and clock changes stay within
 * one test.
 */
#include "ServiceFixture.h"

#include <gtest/gtest.h>

namespace twinspot::server::test {
namespace {

using nlohmann::json;

// The error name of a refused call, or "" when it succeeded.
std::string ErrorOf(const Response& response) {
    if (response.HttpStatus == 200) {
        return "";
    }
    // A refusal whose body lacks an error field reads as "?", so it can never pass for the "" of
    // success.
    return json::parse(response.Body).value("error", "?");
}

class ProviderAccountTest : public ::testing::Test {
protected:
    // The provider becomes part of the operation path. The result is the answer's data, from which
    // the tests read ProviderUserId and AccessToken.
    json SignIn(const std::string& ticket, const std::string& account, const std::string& provider = "Facebook") {
        return backend.Data("Identity/" + provider + "/Login", {{"DisplayName", account}}, ticket);
    }
    Response Link(const std::string& ticket, const std::string& token, bool force) {
        return backend.Call("LinkFacebookAccount", json({{"AccessToken", token}, {"ForceLink", force}}).dump(), ticket);
    }
    // Progress travels as a string inside the request's JSON, so the saved document is encoded
    // twice. That is why "not json" still makes a well-formed request and is refused for its
    // content.
    Response Save(const std::string& ticket, const std::string& progress) {
        return backend.Call("Identity/Progress/Save", json({{"Progress", progress}}).dump(), ticket);
    }
    Response Load(const std::string& ticket) { return backend.Call("Identity/Progress/Load", "{}", ticket); }

    InProcessService backend;
};

TEST_F(ProviderAccountTest, NamedAccountIsOneUserOnEveryDevice) {
    const auto [phone, phoneId] = backend.Login("phone");
    const auto [laptop, laptopId] = backend.Login("laptop");
    // This first sign-in is the reference: a change of case must give the same user id, while
    // another provider or one extra letter must give a different one.
    const auto first = SignIn(phone, "Kim Novak");
    EXPECT_EQ(SignIn(laptop, "kim novak")["ProviderUserId"], first["ProviderUserId"]) << "case does not matter";
    EXPECT_NE(SignIn(laptop, "Kim Novak", "Google")["ProviderUserId"], first["ProviderUserId"]);
    EXPECT_NE(SignIn(laptop, "Kim Novaks")["ProviderUserId"], first["ProviderUserId"]);
}

TEST_F(ProviderAccountTest, ProgressFollowsTheAccountToTheDeviceThatLinksIt) {
    const auto [phone, phoneId] = backend.Login("phone");
    const auto [laptop, laptopId] = backend.Login("laptop");
    EXPECT_EQ(ErrorOf(Load(phone)), "AccountNotLinked");
    EXPECT_EQ(ErrorOf(Save(phone, R"({"PlayerProgress":{}})")), "AccountNotLinked");

    // Asserted, not just expected, because the loads and saves below mean nothing without the
    // link.
    ASSERT_EQ(ErrorOf(Link(phone, SignIn(phone, "Kim Novak")["AccessToken"], true)), "");
    EXPECT_FALSE(json::parse(Load(phone).Body)["data"].contains("Progress")) << "nothing saved yet";
    ASSERT_EQ(ErrorOf(Save(phone, R"({"PlayerProgress":{"LastLevelId":12}})")), "");
    EXPECT_EQ(ErrorOf(Save(phone, "not json")), "InvalidParams");
    EXPECT_EQ(ErrorOf(Save(phone, "")), "InvalidParams");

    const std::string laptopToken = SignIn(laptop, "Kim Novak")["AccessToken"];
    // Without force, an account held by another device is refused. The same token then succeeds
    // with force, so the refusal does not use it up.
    EXPECT_EQ(ErrorOf(Link(laptop, laptopToken, false)), "LinkedAccountAlreadyClaimed");
    ASSERT_EQ(ErrorOf(Link(laptop, laptopToken, true)), "");
    EXPECT_EQ(json::parse(Load(laptop).Body)["data"]["Progress"], R"({"PlayerProgress":{"LastLevelId":12}})");
    EXPECT_EQ(ErrorOf(Load(phone)), "AccountNotLinked") << "the link moved to the laptop";

    // Another account's progress is its own.
    const auto [tablet, tabletId] = backend.Login("tablet");
    ASSERT_EQ(ErrorOf(Link(tablet, SignIn(tablet, "Someone Else")["AccessToken"], true)), "");
    EXPECT_FALSE(json::parse(Load(tablet).Body)["data"].contains("Progress"));
}

TEST_F(ProviderAccountTest, TokensAreRefusedUnlessSignedByThisKeyForThisPlayerAndFresh) {
    const auto [phone, phoneId] = backend.Login("phone");
    const auto [laptop, laptopId] = backend.Login("laptop");
    const std::string token = SignIn(phone, "Kim Novak")["AccessToken"];
    // The second backend takes the same defaults except for its signing key, and its token is
    // requested with the same login and account names.
    auto otherKey = InProcessService::Defaults();
    otherKey.SigningKey = std::string(32, 'x');
    InProcessService otherBackend(otherKey);
    const auto [stranger, strangerId] = otherBackend.Login("phone");
    const std::string foreign = otherBackend.Data("Identity/Facebook/Login", {{"DisplayName", "Kim Novak"}}, stranger)["AccessToken"];
    std::string tampered = token;
    // Flipping the lowest bit always yields a different character, and the dot after it stays
    // where it was.
    tampered[tampered.find('.') - 1] ^= 1; // the claims changed under the same signature

    struct Case {
        const char* what;
        std::string ticket;
        std::string token;
    };
    // Each case pairs a ticket with a token, and each link is forced, so an account claimed
    // elsewhere cannot be the cause of a refusal.
    for (const auto& [what, ticket, candidate] : std::vector<Case>{{"tampered claims", phone, tampered},
                                                                   {"signed by another key", phone, foreign},
                                                                   {"issued to another player", laptop, token},
                                                                   {"not a token", phone, "abc.def"}}) {
        EXPECT_EQ(ErrorOf(Link(ticket, candidate, true)), "InvalidFacebookToken") << what;
    }
    // One millisecond past an hour: 3600 * 1000 + 1 = 3,600,001.
    backend.Clock.Advance(3600LL * 1000 + 1);
    EXPECT_EQ(ErrorOf(Link(phone, token, true)), "InvalidFacebookToken") << "expired";
    // The old ticket still works with a new token, which shows that the refusal above came from
    // the token's age.
    EXPECT_EQ(ErrorOf(Link(phone, SignIn(phone, "Kim Novak")["AccessToken"], true)), "");
}

// Google and Apple link the same way as Facebook, each only with a token its own provider issued.
TEST_F(ProviderAccountTest, EachProviderLinksOnlyWithItsOwnFreshTokenAndCarriesTheProgress) {
    // What differs between providers: the operation names, the request field that carries the
    // token, and the error given for a bad token.
    struct Provider {
        const char* name;
        const char* link;
        const char* unlink;
        const char* tokenField;
        const char* refusal;
    };
    const std::vector<Provider> providers{
        {"Facebook", "LinkFacebookAccount", "UnlinkFacebookAccount", "AccessToken", "InvalidFacebookToken"},
        {"Google", "LinkGoogleAccount", "UnlinkGoogleAccount", "AccessToken", "NotAuthorized"},
        {"Apple", "LinkApple", "UnlinkApple", "IdentityToken", "NotAuthorized"}};
    for (const auto& provider : providers) {
        SCOPED_TRACE(provider.name);
        // All rounds share one backend, so each provider gets its own pair of logins and starts
        // with unlinked devices.
        const auto [phone, phoneId] = backend.Login(std::string("phone-") + provider.name);
        const auto [laptop, laptopId] = backend.Login(std::string("laptop-") + provider.name);
        // Always forces the link, so the laptop can later take the account over from the phone.
        const auto link = [&](const std::string& ticket, const std::string& token) {
            return ErrorOf(backend.Call(provider.link, json({{provider.tokenField, token}, {"ForceLink", true}}).dump(),
                                        ticket));
        };
        // Picks a provider that differs from the one under test: Apple for Facebook and Google,
        // Google for Apple.
        const std::string other = std::string(provider.name) == "Apple" ? "Google" : "Apple";
        // Sign-in returns the token as AccessToken for Apple too; only the link request names it
        // IdentityToken.
        EXPECT_EQ(link(phone, SignIn(phone, "Kim Novak", other)["AccessToken"]), provider.refusal)
            << "a token of another provider";
        const std::string token = SignIn(phone, "Kim Novak", provider.name)["AccessToken"];
        // The laptop tries the token first and the phone then links with the very same one, so the
        // refusal depends on who presents it.
        EXPECT_EQ(link(laptop, token), provider.refusal) << "a token issued to another player";
        ASSERT_EQ(link(phone, token), "");
        ASSERT_EQ(ErrorOf(Save(phone, R"({"PlayerProgress":{"LastLevelId":7}})")), "");

        // Taken before the clock moves, so that it is over an hour old when it is tried.
        const std::string laptopToken = SignIn(laptop, "Kim Novak", provider.name)["AccessToken"];
        backend.Clock.Advance(3600LL * 1000 + 1);
        EXPECT_EQ(link(laptop, laptopToken), provider.refusal) << "expired";
        ASSERT_EQ(link(laptop, SignIn(laptop, "Kim Novak", provider.name)["AccessToken"]), "");
        EXPECT_EQ(json::parse(Load(laptop).Body)["data"]["Progress"], R"({"PlayerProgress":{"LastLevelId":7}})");
        EXPECT_EQ(ErrorOf(backend.Call(provider.unlink, "{}", laptop)), "");
        // The first unlink removed the link, so a second one finds nothing, and neither does a
        // load.
        EXPECT_EQ(ErrorOf(backend.Call(provider.unlink, "{}", laptop)), "AccountNotLinked");
        EXPECT_EQ(ErrorOf(Load(laptop)), "AccountNotLinked");
    }
}

} // namespace
} // namespace twinspot::server::test
