#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace twinspot::server {

// Thin wrappers over OpenSSL: cryptographic random bytes, SHA-256, HMAC-SHA256 and the text encodings used by
// tickets and tokens.
std::string RandomBytes(std::size_t count);
std::uint64_t RandomUint64();
std::string Sha256(std::string_view data);
std::string HmacSha256(std::string_view key, std::string_view data);
bool ConstantTimeEquals(std::string_view left, std::string_view right);

std::string HexEncode(std::string_view bytes);
std::string Base64UrlEncode(std::string_view bytes);
std::optional<std::string> Base64UrlDecode(std::string_view text);

} // namespace twinspot::server
