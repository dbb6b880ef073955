#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace twinspot::server {

// What an identity-provider access token says: who the provider user is, for which backend player it was issued
// and until when it is valid.
struct IdentityClaims {
    std::string Provider;
    std::string ProviderUserId;
    std::string FirstName;
    std::string PlayFabId;
    // The title the token was issued for: a server of another title refuses it.
    std::string TitleId;
    std::int64_t Expires = 0;
};

// Signs and verifies access tokens: base64url(JSON claims) "." base64url(HMAC-SHA256(key, first part)).
class TokenSigner {
public:
    static constexpr std::size_t MIN_KEY_BYTES = 32;
    static constexpr std::size_t MAX_TOKEN_CHARS = 2048;

    explicit TokenSigner(std::string key) : _key(std::move(key)) {}

    std::string Sign(const IdentityClaims& claims) const;
    // The claims of a token this key signed; nothing for anything else (expiry is the caller's check).
    std::optional<IdentityClaims> Verify(const std::string& token) const;
    // A provider user id that is stable for one backend player and one provider, and unguessable without the key.
    std::string ProviderUserId(const std::string& provider, const std::string& playFabId) const;

private:
    std::string _key;
};

} // namespace twinspot::server
