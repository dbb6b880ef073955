/*
 * Handles login, account info, display names and the linking of provider accounts. Login finds or
 * creates the player for a device or custom id and opens a session under a new ticket.
 * IdentityLogin issues a signed token for the calling player, and LinkProvider later accepts that
 * token only from the same player, for the same provider and title, before it expires. Requests
 * are read through RequestReader, whose Finish comes before the values are used, and refusals
 * leave as ApiError.
 */
#include "protocol/AccountRecords.h"
#include "protocol/ProtocolTime.h"
#include "protocol/SocialRecords.h"
#include "security/Crypto.h"
#include "service/DisplayNames.h"
#include "service/RequestReader.h"
#include "service/Service.h"

namespace twinspot::server {

namespace {

constexpr std::size_t MAX_ID_CHARS = 100;
// Read before normalisation, which may shorten a name: the 25-character limit applies to the normalised one.
constexpr std::size_t MAX_DISPLAY_NAME_INPUT = 100;
// Written as hex, 24 random bytes make the first 48 characters of a ticket.
constexpr std::size_t TICKET_BYTES = 24;
constexpr int CREATE_ATTEMPTS = 3;
constexpr const char* FACEBOOK = "Facebook";

// A provider account is named by its holder; the same name in another case is the same account.
std::string ProviderAccountKey(const std::string& name) {
    std::string key = name;
    for (auto& c : key) {
        // Folds ASCII letters only: "ANN" and "ann" share a key, "É" and "é" do not.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return key;
}

// Returns a copy of the first link for the platform, or nothing when there is none.
std::optional<LinkedAccount> LinkOf(const std::vector<LinkedAccount>& accounts, const std::string& platform) {
    for (const auto& account : accounts) {
        if (account.Platform == platform) {
            return account;
        }
    }
    return std::nullopt;
}

} // namespace

nlohmann::json Service::LoginWithAndroidDeviceId(Call& call) { return Login(call, "AndroidDeviceId", "AndroidDevice"); }

nlohmann::json Service::LoginWithCustomId(Call& call) { return Login(call, "CustomId", "Custom"); }

nlohmann::json Service::Login(Call& call, const char* idField, const std::string& platform) {
    RequestReader reader(call.Body);
    const auto titleId = reader.Text("TitleId", true, 1, MAX_ID_CHARS);
    const auto userId = reader.Text(idField, true, 1, MAX_ID_CHARS);
    const bool create = reader.Flag("CreateAccount", false);
    // The values of these two fields are dropped; they do not affect the login.
    reader.Text("OS", false, 0, MAX_ID_CHARS);
    reader.Text("AndroidDevice", false, 0, MAX_ID_CHARS);
    reader.Finish();
    // Checked before storage is touched, so a request for another title neither finds nor creates
    // a player.
    if (*titleId != _settings.TitleId) {
        throw ApiError(protocol::ErrorCode::InvalidTitleId, "The title id is not this server's title.");
    }
    // The id is the login's only credential: storage holds a keyed hash of it, never the id itself.
    const auto storedId = LoginIdKey(platform, *userId);
    auto player = Storage::FindLogin(call.Db, platform, storedId);
    bool created = false;
    // Skipped when the login is already known. Otherwise each round tries to create the player
    // under a fresh random id, and an unknown login without CreateAccount is refused in the first
    // round.
    for (int attempt = 0; !player && attempt < CREATE_ATTEMPTS; ++attempt) {
        if (!create) {
            throw ApiError(protocol::ErrorCode::AccountNotFound, "User not found");
        }
        // Clearing the top bit keeps the id non-negative as a signed 64-bit value.
        const auto id = static_cast<std::int64_t>(RandomUint64() & 0x7fffffffffffffffull);
        try {
            created = Storage::CreatePlayer(call.Db, id, platform, storedId, call.Now);
        } catch (const SqlUniqueViolation&) {
            // Either the drawn id is taken or another call has just stored the same login. The
            // lookup below tells them apart: it finds the other call's player, or finds nothing
            // and the next round draws a new id.
            created = false;
        }
        player = created ? std::optional<std::int64_t>(id) : Storage::FindLogin(call.Db, platform, storedId);
    }
    // Reached without a player only when all three attempts failed to create one or find one.
    if (!player) {
        throw ApiError(protocol::ErrorCode::InternalServerError, "The account could not be created.");
    }
    // Must be read before SetLastLogin below, so that the reply carries the previous login time
    // and not this one.
    const auto record = Storage::FindPlayer(call.Db, *player);
    // The ticket names the title it was issued for, and its stored hash covers the title too.
    const auto ticket = HexEncode(RandomBytes(TICKET_BYTES)) + "." + Base64UrlEncode(_settings.TitleId);
    Storage::InsertSession(call.Db, SessionKey(ticket), *player, call.Now + _settings.SessionLifetimeMillis);
    Storage::SetLastLogin(call.Db, *player, call.Now);
    protocol::LoginResult result{PlayFabIdOf(*player), ticket, created, std::nullopt};
    // LastLoginTime stays unset when no earlier login is recorded.
    if (record && record->LastLogin) {
        result.LastLoginTime = protocol::FormatUtc(*record->LastLogin);
    }
    return result;
}

nlohmann::json Service::GetAccountInfo(Call& call) {
    const auto player = Storage::FindPlayer(call.Db, call.PlayerId);
    if (!player) {
        throw ApiError(protocol::ErrorCode::AccountNotFound, "User not found");
    }
    protocol::UserAccountInfo info;
    info.PlayFabId = PlayFabIdOf(player->Id);
    info.Created = protocol::FormatUtc(player->Created);
    info.TitleInfo.DisplayName = player->DisplayName;
    // The title's creation time is the account's own; storage keeps one moment for both.
    info.TitleInfo.Created = info.Created;
    if (const auto facebook = LinkOf(Storage::LinkedAccounts(call.Db, player->Id), FACEBOOK)) {
        info.FacebookInfo = protocol::UserFacebookInfo{facebook->PlatformUserId, facebook->FullName.value_or("")};
    }
    return protocol::GetAccountInfoResult{info};
}

nlohmann::json Service::UpdateUserTitleDisplayName(Call& call) {
    RequestReader reader(call.Body);
    const auto text = reader.Text("DisplayName", true, 1, MAX_DISPLAY_NAME_INPUT);
    // A missing name gets an empty check here, so only a name that was given and refused adds its
    // own problem to the reader.
    const auto checked = text ? CheckDisplayName(*text) : DisplayNameCheck{};
    if (text && !checked.Name) {
        reader.Fail("DisplayName", checked.Problem);
    }
    reader.Finish();
    // The dereferences below rely on Finish not returning when the name is missing or refused.
    const auto& name = checked.Name;
    // Uniqueness goes by the key, not the spelling, so a name that merely looks like a taken one
    // is also unavailable.
    if (!Storage::SetDisplayName(call.Db, call.PlayerId, *name, DisplayNameKey(*name))) {
        throw ApiError(protocol::ErrorCode::NameNotAvailable, "Name not available");
    }
    return protocol::DisplayNameRecord{*name};
}

nlohmann::json Service::LinkProvider(Call& call, const std::string& provider, const char* tokenField) {
    RequestReader reader(call.Body);
    const auto token = reader.Text(tokenField, true, 1, TokenSigner::MAX_TOKEN_CHARS);
    const bool force = reader.Flag("ForceLink", false);
    reader.Finish();
    // Without a signer there are no claims, so every token is refused in the same way as a forged
    // one.
    const auto claims = _signer ? _signer->Verify(*token) : std::nullopt;
    const auto me = PlayFabIdOf(call.PlayerId);
    // The player check stops a token issued to one player from linking another. A token whose
    // expiry equals the current time has already expired.
    if (!claims || claims->Provider != provider || claims->PlayFabId != me || claims->TitleId != _settings.TitleId ||
        claims->Expires <= call.Now) {
        // Facebook has an error of its own; the others are refused as unauthorised.
        throw ApiError(provider == FACEBOOK ? protocol::ErrorCode::InvalidFacebookToken
                                            : protocol::ErrorCode::NotAuthorized,
                       "The " + provider + " access token is not valid.");
    }
    // Linking the same provider user again passes this check; a different one is refused even with
    // ForceLink, so the player has to unlink first.
    const auto current = LinkOf(Storage::LinkedAccounts(call.Db, call.PlayerId), provider);
    if (current && current->PlatformUserId != claims->ProviderUserId) {
        throw ApiError(protocol::ErrorCode::AccountAlreadyLinked, "This account is already linked to " + provider + ".");
    }
    // ForceLink only matters here, where the provider account may belong to another player.
    if (!Storage::Link(call.Db, call.PlayerId, {provider, claims->ProviderUserId, claims->FirstName}, force)) {
        throw ApiError(protocol::ErrorCode::LinkedAccountAlreadyClaimed,
                       "This " + provider + " account is linked to another player.");
    }
    return nlohmann::json::object();
}

nlohmann::json Service::UnlinkProvider(Call& call, const std::string& provider) {
    if (!Storage::Unlink(call.Db, call.PlayerId, provider)) {
        throw ApiError(protocol::ErrorCode::AccountNotLinked, "This account is not linked to " + provider + ".");
    }
    return nlohmann::json::object();
}

// Builds the claims from the call and the given name, then signs them. Nothing is linked yet: the
// client has to send the token back through LinkProvider.
nlohmann::json Service::IdentityLogin(Call& call, const std::string& provider) {
    RequestReader reader(call.Body);
    const auto name = reader.Text("DisplayName", true, 1, 50);
    const auto friends = reader.TextList("Friends", 200, 64);
    reader.Finish();
    if (!_signer) {
        throw ApiError(protocol::ErrorCode::NotAuthorized, "The identity provider is not configured.");
    }
    IdentityClaims claims;
    claims.Provider = provider;
    claims.PlayFabId = PlayFabIdOf(call.PlayerId);
    // The named provider account is the identity: the same account signed in on another device is the same user.
    claims.TitleId = _settings.TitleId;
    // The id depends on provider, folded name and key, not on the calling player, so "Ann Lee" and
    // "ann lee" give one provider user.
    claims.ProviderUserId = _signer->ProviderUserId(provider, ProviderAccountKey(*name));
    // "Ann Lee" gives "Ann"; without a space, find returns npos and substr keeps the whole name. A
    // leading space gives an empty part, replaced below by the full name.
    claims.FirstName = name->substr(0, name->find(' '));
    if (claims.FirstName.empty()) {
        claims.FirstName = *name;
    }
    claims.Expires = call.Now + _settings.TokenLifetimeMillis;
    // An absent list leaves the declared friends untouched.
    if (friends) {
        Storage::DeclareProviderFriends(call.Db, provider, claims.ProviderUserId, *friends);
    }
    // Signing comes last because the token covers every claim set above, the expiry included.
    return protocol::IdentityLoginResult{claims.ProviderUserId, claims.FirstName, _signer->Sign(claims),
                                         protocol::FormatUtc(claims.Expires)};
}

} // namespace twinspot::server
