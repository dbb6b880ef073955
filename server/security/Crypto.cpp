/*
 * Wraps OpenSSL's generator, digest and HMAC, and turns raw bytes into hex or unpadded URL-safe
 * Base64 and back. Digests are returned as strings of raw bytes, zero bytes included, so they need
 * one of the encoders before going into text. A failing generator or HMAC throws, while text that
 * cannot be decoded gives an empty optional.
 */
#include "security/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <cstring>
#include <stdexcept>

namespace twinspot::server {

namespace {

const unsigned char* Bytes(std::string_view data) { return reinterpret_cast<const unsigned char*>(data.data()); }

constexpr std::string_view BASE64URL = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

} // namespace

std::string RandomBytes(std::size_t count) {
    std::string out(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("the random number generator failed");
    }
    return out;
}

// Copies eight random bytes in host byte order, which does not matter for a random value.
std::uint64_t RandomUint64() {
    const auto bytes = RandomBytes(sizeof(std::uint64_t));
    std::uint64_t value = 0;
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

std::string Sha256(std::string_view data) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(Bytes(data), data.size(), digest.data());
    return {reinterpret_cast<const char*>(digest.data()), digest.size()};
}

std::string HmacSha256(std::string_view key, std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    // HMAC reports how much of the oversized buffer it filled; for SHA-256 that is 32 bytes.
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), Bytes(data), data.size(), digest.data(),
             &length) == nullptr) {
        throw std::runtime_error("HMAC-SHA256 failed");
    }
    return {reinterpret_cast<const char*>(digest.data()), length};
}

// Only a difference in length answers early; the time for equal lengths does not tell where the
// contents differ.
bool ConstantTimeEquals(std::string_view left, std::string_view right) {
    return left.size() == right.size() && CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

std::string HexEncode(std::string_view bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out.push_back(DIGITS[byte >> 4]);
        out.push_back(DIGITS[byte & 0x0f]);
    }
    return out;
}

std::string Base64UrlEncode(std::string_view bytes) {
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : bytes) {
        // Old bits shifted out at the top were already written; only the lowest `bits` bits are
        // still pending.
        buffer = (buffer << 8) | static_cast<unsigned char>(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(BASE64URL[(buffer >> bits) & 0x3f]);
        }
    }
    // Pads the last 2 or 4 bits with zeros: the byte 0x4d gives "T", leaves the bits 01, and
    // 010000 gives "Q".
    if (bits > 0) {
        out.push_back(BASE64URL[(buffer << (6 - bits)) & 0x3f]);
    }
    return out;
}

// Characters outside the alphabet, "=" included, refuse the whole text; empty text decodes to an
// empty string.
std::optional<std::string> Base64UrlDecode(std::string_view text) {
    std::string out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const auto index = BASE64URL.find(c);
        if (index == std::string_view::npos) {
            return std::nullopt;
        }
        buffer = (buffer << 6) | static_cast<std::uint32_t>(index);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    // Six bits left over mean a lone last character that cannot fill a byte. Other leftovers must
    // be zero, so each byte string has one accepted spelling: "TQ" decodes, "TR" does not.
    if (bits >= 6 || (buffer & ((1u << bits) - 1)) != 0) {
        return std::nullopt;
    }
    return out;
}

} // namespace twinspot::server
