/*
 * Packs identity claims into a signed text token and reads them back. Sign computes the HMAC over
 * the encoded body, not over the JSON, so Verify can check the signature on the received
 * characters before it decodes or parses them. The same key also derives the provider user ids.
 */
#include "security/TokenSigner.h"

#include "security/Crypto.h"

#include <nlohmann/json.hpp>

#include <cstring>

namespace twinspot::server {

std::string TokenSigner::Sign(const IdentityClaims& claims) const {
    const nlohmann::json payload = {{"p", claims.Provider},
                                    {"u", claims.ProviderUserId},
                                    {"n", claims.FirstName},
                                    {"a", claims.PlayFabId},
                                    {"t", claims.TitleId},
                                    {"e", claims.Expires}};
    // Invalid UTF-8 in a claim is replaced instead of making dump throw.
    const auto body = Base64UrlEncode(payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return body + "." + Base64UrlEncode(HmacSha256(_key, body));
}

std::optional<IdentityClaims> TokenSigner::Verify(const std::string& token) const {
    if (token.size() > MAX_TOKEN_CHARS) {
        return std::nullopt;
    }
    const auto dot = token.find('.');
    if (dot == std::string::npos) {
        return std::nullopt;
    }
    const auto body = token.substr(0, dot);
    // A second dot would land in this part and fail to decode, as the alphabet has no dot.
    const auto signature = Base64UrlDecode(std::string_view(token).substr(dot + 1));
    if (!signature || !ConstantTimeEquals(*signature, HmacSha256(_key, body))) {
        return std::nullopt;
    }
    const auto text = Base64UrlDecode(body);
    if (!text) {
        return std::nullopt;
    }
    // With exceptions off, bad JSON gives a discarded value, which the object check below refuses.
    const auto payload = nlohmann::json::parse(*text, nullptr, false);
    if (!payload.is_object()) {
        return std::nullopt;
    }
    IdentityClaims claims;
    for (const auto& [field, target] : {std::pair{"p", &claims.Provider}, std::pair{"u", &claims.ProviderUserId},
                                        std::pair{"n", &claims.FirstName}, std::pair{"a", &claims.PlayFabId},
                                        std::pair{"t", &claims.TitleId}}) {
        const auto found = payload.find(field);
        if (found == payload.end() || !found->is_string()) {
            return std::nullopt;
        }
        *target = found->get<std::string>();
    }
    const auto expires = payload.find("e");
    // A fractional or textual expiry is refused, not converted.
    if (expires == payload.end() || !expires->is_number_integer()) {
        return std::nullopt;
    }
    claims.Expires = expires->get<std::int64_t>();
    return claims;
}

std::string TokenSigner::ProviderUserId(const std::string& provider, const std::string& playFabId) const {
    // The "|" cannot occur in a Base64url body, so this input never equals one that Sign hashes.
    // Changing the text changes every derived id.
    const auto digest = HmacSha256(_key, "provider-user|" + provider + "|" + playFabId);
    std::uint64_t value = 0;
    // Uses the first eight digest bytes in host byte order. The result runs from 100000000000000
    // to 9099999999999999.
    std::memcpy(&value, digest.data(), sizeof value);
    // Fifteen to sixteen decimal digits, like the numeric user ids of the real providers.
    return std::to_string(100'000'000'000'000ull + value % 9'000'000'000'000'000ull);
}

} // namespace twinspot::server
