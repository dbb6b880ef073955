/*
 * Builds richer values on the integer and string entries of PlayerPrefs. Flags and 64-bit numbers
 * become integers, date-times become decimal text, and a single vector or colour becomes a short
 * float array. An array is a type byte and its payload in Base64; a text array has only its
 * lengths in Base64, with the texts after a "|". The array methods share one static cursor and one
 * scratch block, so `Initialize` must start each pass and two passes must not overlap. A damaged
 * or mistyped array is logged and read as empty.
 */
#include "userdata/prefs/PrefsExtensions.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <exception>
#include <optional>

#include "core/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "userdata/prefs/Base64.h"
#include "userdata/prefs/Utf16Length.h"

namespace twinspot {
namespace {

constexpr std::string_view LOG_NAME = "PrefsExtensions";
// A text's length is kept in one header byte, and 255 is the largest number that fits.
constexpr std::size_t MAX_STRING_UNITS = 255;
// The type byte and the four bytes of the element count; the packed bits follow.
constexpr std::size_t BOOL_HEADER_BYTES = 5;
// A text array's header is Base64 of at least one byte: 4 characters before the "|".
constexpr std::size_t MIN_HEADER_CHARS = 4;

// Names the halves of a 64-bit value: "score" is stored as "score_lowBits" and "score_highBits".
std::string Key(std::string_view key, std::string_view suffix) {
    std::string text(key);
    text += suffix;
    return text;
}

void LogCorrupt(std::string_view key) {
    Log::Error(LOG_NAME, "Corrupt preference file for " + std::string(key));
}

// The stored text of an array key decoded from Base64; nothing (logged as corrupt) when it is no Base64.
std::optional<std::vector<std::uint8_t>> DecodeStored(std::string_view key, std::string_view text) {
    auto bytes = Base64::Decode(text);
    if (!bytes) {
        LogCorrupt(key);
    }
    return bytes;
}

} // namespace

// One word in the machine's own byte order, on its way into or out of an array.
std::array<std::uint8_t, 4> PrefsExtensions::_byteBlock{};
// The next array byte to read or write. It starts at 1 because byte 0 is the type.
std::size_t PrefsExtensions::_idx = 1;
// Index shift for the outer two bytes of a word; the next field does the same for the inner two.
std::size_t PrefsExtensions::_endianDiff1 = 0;
std::size_t PrefsExtensions::_endianDiff2 = 0;

// ---- scalars ----

bool PrefsExtensions::SetBool(PlayerPrefs& prefs, std::string_view key, bool value) {
    // A failing store is reported as false here, while `SetLong` and `SetDateTime` let the
    // exception through.
    try {
        prefs.SetInt(key, value ? 1 : 0);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool PrefsExtensions::GetBool(const PlayerPrefs& prefs, std::string_view key) {
    // Any stored integer other than 0 counts as true, not just the 1 that `SetBool` writes.
    return prefs.GetInt(key) != 0;
}

bool PrefsExtensions::GetBool(const PlayerPrefs& prefs, std::string_view key, bool defaultValue) {
    return prefs.HasKey(key) ? prefs.GetInt(key) != 0 : defaultValue;
}

void PrefsExtensions::SetLong(PlayerPrefs& prefs, std::string_view key, std::int64_t value) {
    std::int32_t low = 0;
    std::int32_t high = 0;
    SplitLong(value, low, high);
    // Nothing is stored under the plain key, so a `HasKey` test on it says nothing about this
    // value.
    prefs.SetInt(Key(key, "_lowBits"), low);
    prefs.SetInt(Key(key, "_highBits"), high);
}

std::int64_t PrefsExtensions::GetLong(const PlayerPrefs& prefs, std::string_view key) {
    return GetLong(prefs, key, 0);
}

std::int64_t PrefsExtensions::GetLong(const PlayerPrefs& prefs, std::string_view key, std::int64_t defaultValue) {
    std::int32_t defaultLow = 0;
    std::int32_t defaultHigh = 0;
    // The default is split the same way as a stored value, so that when both halves are absent
    // they join into the default again.
    SplitLong(defaultValue, defaultLow, defaultHigh);
    const std::int32_t low = prefs.GetInt(Key(key, "_lowBits"), defaultLow);
    const std::int32_t high = prefs.GetInt(Key(key, "_highBits"), defaultHigh);
    // Both halves become unsigned before they are widened. Otherwise a negative low half would
    // spread its sign over the high half: high 0 with low -1 must give 4294967295, not -1.
    const std::uint64_t bits = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) |
                               static_cast<std::uint32_t>(low);
    return static_cast<std::int64_t>(bits);
}

// Cuts the 64 bits in the middle: 4294967298 gives low 2 and high 1, and -1 gives -1 for both.
void PrefsExtensions::SplitLong(std::int64_t value, std::int32_t& lowBits, std::int32_t& highBits) {
    const auto bits = static_cast<std::uint64_t>(value);
    lowBits = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & 0xFFFF'FFFFu));
    highBits = static_cast<std::int32_t>(value >> 32);
}

void PrefsExtensions::SetDateTime(PlayerPrefs& prefs, std::string_view key, DateTime value) {
    // The 64-bit number does not fit an integer entry, so it is kept as decimal text under the
    // plain key, where `HasKey` can find it.
    prefs.SetString(key, std::to_string(value.ToBinary()));
}

DateTime PrefsExtensions::GetDateTime(const PlayerPrefs& prefs, std::string_view key) {
    const std::string text = prefs.GetString(key);
    std::int64_t binary = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // The whole text must be one number: "12x" stops the parser early and is refused, as is a
    // number beyond 64 bits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return DateTime::MinValue();
    }
    // A number that `FromBinary` refuses ends as the minimum value too, like unreadable text.
    return DateTime::FromBinary(binary).value_or(DateTime::MinValue());
}

DateTime PrefsExtensions::GetDateTime(const PlayerPrefs& prefs, std::string_view key, DateTime defaultValue) {
    // The default stands in for a missing key only; a present but unreadable entry gives the
    // minimum value.
    return prefs.HasKey(key) ? GetDateTime(prefs, key) : defaultValue;
}

// ---- vectors and colours ----

bool PrefsExtensions::SetVector2(PlayerPrefs& prefs, std::string_view key, Vector2 value) {
    // Saved with the `Float` type byte, so `GetFloatArray` can read it back, while
    // `GetVector2Array` refuses it as the wrong type.
    return SetFloatArray(prefs, key, {value.x, value.y});
}

bool PrefsExtensions::SetVector3(PlayerPrefs& prefs, std::string_view key, Vector3 value) {
    return SetFloatArray(prefs, key, {value.x, value.y, value.z});
}

bool PrefsExtensions::SetQuaternion(PlayerPrefs& prefs, std::string_view key, Quaternion value) {
    return SetFloatArray(prefs, key, {value.x, value.y, value.z, value.w});
}

bool PrefsExtensions::SetColor(PlayerPrefs& prefs, std::string_view key, Color value) {
    return SetFloatArray(prefs, key, {value.r, value.g, value.b, value.a});
}

Vector2 PrefsExtensions::GetVector2(const PlayerPrefs& prefs, std::string_view key) {
    const auto f = GetFloatArray(prefs, key);
    // Only a shortage of floats is refused, so a stored Vector3 also reads as a Vector2 made of
    // its first two values. Missing, mistyped and damaged entries arrive here as an empty array
    // and take the same fallback.
    return f.size() < 2 ? Vector2{} : Vector2{f[0], f[1]};
}

Vector2 PrefsExtensions::GetVector2(const PlayerPrefs& prefs, std::string_view key, Vector2 defaultValue) {
    // As with date-times, a damaged entry does not bring the caller's default but the fallback of
    // the getter without one.
    return prefs.HasKey(key) ? GetVector2(prefs, key) : defaultValue;
}

Vector3 PrefsExtensions::GetVector3(const PlayerPrefs& prefs, std::string_view key) {
    const auto f = GetFloatArray(prefs, key);
    return f.size() < 3 ? Vector3{} : Vector3{f[0], f[1], f[2]};
}

Vector3 PrefsExtensions::GetVector3(const PlayerPrefs& prefs, std::string_view key, Vector3 defaultValue) {
    return prefs.HasKey(key) ? GetVector3(prefs, key) : defaultValue;
}

Quaternion PrefsExtensions::GetQuaternion(const PlayerPrefs& prefs, std::string_view key) {
    const auto f = GetFloatArray(prefs, key);
    // The identity is the fallback because four zeros would not describe a rotation.
    return f.size() < 4 ? Quaternion::Identity() : Quaternion{f[0], f[1], f[2], f[3]};
}

Quaternion PrefsExtensions::GetQuaternion(const PlayerPrefs& prefs, std::string_view key, Quaternion defaultValue) {
    return prefs.HasKey(key) ? GetQuaternion(prefs, key) : defaultValue;
}

Color PrefsExtensions::GetColor(const PlayerPrefs& prefs, std::string_view key) {
    const auto f = GetFloatArray(prefs, key);
    // The fallback has alpha 0 as well, so an unreadable colour is fully transparent.
    return f.size() < 4 ? Color{0.0f, 0.0f, 0.0f, 0.0f} : Color{f[0], f[1], f[2], f[3]};
}

Color PrefsExtensions::GetColor(const PlayerPrefs& prefs, std::string_view key, Color defaultValue) {
    return prefs.HasKey(key) ? GetColor(prefs, key) : defaultValue;
}

// ---- numeric arrays ----

template <class T>
bool PrefsExtensions::SetValue(PlayerPrefs& prefs, std::string_view key, const std::vector<T>& values, ArrayType type,
                               std::size_t wordsPerElement, ElementWriter<T> convert) {
    // One type byte plus four bytes per word: three Vector2 values take 1 + 3 * 2 * 4 = 25 bytes.
    // `wordsPerElement` must equal the number of words `convert` writes, because the writers index
    // the buffer without a bounds check.
    Bytes bytes(1 + values.size() * wordsPerElement * 4);
    bytes[0] = static_cast<std::uint8_t>(type);
    Initialize();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // `convert` takes the element from `i` but its place in `bytes` from the shared cursor,
        // which it moves on.
        convert(values, bytes, i);
    }
    return SaveBytes(prefs, key, bytes);
}

// Appends the decoded elements to `target`, and leaves it untouched when the key is missing or the
// entry is refused. All checks come before the first conversion, so a refused entry does not leave
// a partly filled result.
template <class T>
void PrefsExtensions::GetValue(const PlayerPrefs& prefs, std::string_view key, std::vector<T>& target, ArrayType type,
                               std::size_t wordsPerElement, ElementReader<T> convert) {
    if (!prefs.HasKey(key)) {
        return;
    }
    const auto bytes = DecodeStored(key, prefs.GetString(key));
    if (!bytes) {
        return;
    }
    const std::size_t elementBytes = wordsPerElement * 4;
    // The empty case is tested first because `size() - 1` would wrap around. With 8-byte elements,
    // sizes 1, 9 and 17 pass and 12 is refused; a single byte is a valid array without elements.
    if (bytes->empty() || (bytes->size() - 1) % elementBytes != 0) {
        LogCorrupt(key);
        return;
    }
    // Checked after the length, so an array of another type whose size does not fit is logged as
    // corrupt instead.
    if ((*bytes)[0] != static_cast<std::uint8_t>(type)) {
        Log::Error(LOG_NAME, std::string(key) + " is not a " + ArrayTypeName(static_cast<std::uint8_t>(type)) + " array");
        return;
    }
    // The cursor still stands where the previous pass ended, so it has to go back before the first
    // word is read.
    Initialize();
    const std::size_t count = (bytes->size() - 1) / elementBytes;
    target.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        convert(target, *bytes);
    }
}

// Fills in `size` copies of the default only when the key is missing. An array that is present but
// damaged comes back empty, so callers cannot rely on getting `size` elements.
template <class T>
std::vector<T> PrefsExtensions::Defaulted(const PlayerPrefs& prefs, std::string_view key, T defaultValue,
                                          std::size_t size, std::vector<T> (*read)(const PlayerPrefs&, std::string_view)) {
    return prefs.HasKey(key) ? read(prefs, key) : std::vector<T>(size, defaultValue);
}

bool PrefsExtensions::SetIntArray(PlayerPrefs& prefs, std::string_view key, const std::vector<std::int32_t>& values) {
    // The type, the word count and the converter belong together, and `GetIntArray` must name the
    // same type and count. The other array types follow this pattern.
    return SetValue(prefs, key, values, ArrayType::Int32, 1, &ConvertFromInt);
}

bool PrefsExtensions::SetFloatArray(PlayerPrefs& prefs, std::string_view key, const std::vector<float>& values) {
    return SetValue(prefs, key, values, ArrayType::Float, 1, &ConvertFromFloat);
}

bool PrefsExtensions::SetVector2Array(PlayerPrefs& prefs, std::string_view key, const std::vector<Vector2>& values) {
    return SetValue(prefs, key, values, ArrayType::Vector2, 2, &ConvertFromVector2);
}

bool PrefsExtensions::SetVector3Array(PlayerPrefs& prefs, std::string_view key, const std::vector<Vector3>& values) {
    return SetValue(prefs, key, values, ArrayType::Vector3, 3, &ConvertFromVector3);
}

bool PrefsExtensions::SetQuaternionArray(PlayerPrefs& prefs, std::string_view key,
                                         const std::vector<Quaternion>& values) {
    // A quaternion and a colour both take four words, so the type byte alone tells their arrays
    // apart.
    return SetValue(prefs, key, values, ArrayType::Quaternion, 4, &ConvertFromQuaternion);
}

bool PrefsExtensions::SetColorArray(PlayerPrefs& prefs, std::string_view key, const std::vector<Color>& values) {
    return SetValue(prefs, key, values, ArrayType::Color, 4, &ConvertFromColor);
}

std::vector<std::int32_t> PrefsExtensions::GetIntArray(const PlayerPrefs& prefs, std::string_view key) {
    std::vector<std::int32_t> result;
    // An empty result may mean a missing key, a stored empty array or a refused entry; only the
    // last is logged.
    GetValue(prefs, key, result, ArrayType::Int32, 1, &ConvertToInt);
    return result;
}

std::vector<float> PrefsExtensions::GetFloatArray(const PlayerPrefs& prefs, std::string_view key) {
    std::vector<float> result;
    GetValue(prefs, key, result, ArrayType::Float, 1, &ConvertToFloat);
    return result;
}

std::vector<Vector2> PrefsExtensions::GetVector2Array(const PlayerPrefs& prefs, std::string_view key) {
    std::vector<Vector2> result;
    GetValue(prefs, key, result, ArrayType::Vector2, 2, &ConvertToVector2);
    return result;
}

std::vector<Vector3> PrefsExtensions::GetVector3Array(const PlayerPrefs& prefs, std::string_view key) {
    std::vector<Vector3> result;
    GetValue(prefs, key, result, ArrayType::Vector3, 3, &ConvertToVector3);
    return result;
}

std::vector<Quaternion> PrefsExtensions::GetQuaternionArray(const PlayerPrefs& prefs, std::string_view key) {
    std::vector<Quaternion> result;
    GetValue(prefs, key, result, ArrayType::Quaternion, 4, &ConvertToQuaternion);
    return result;
}

std::vector<Color> PrefsExtensions::GetColorArray(const PlayerPrefs& prefs, std::string_view key) {
    std::vector<Color> result;
    GetValue(prefs, key, result, ArrayType::Color, 4, &ConvertToColor);
    return result;
}

std::vector<std::int32_t> PrefsExtensions::GetIntArray(const PlayerPrefs& prefs, std::string_view key,
                                                       std::int32_t defaultValue, std::size_t defaultSize) {
    // `&GetIntArray` names two overloads; the parameter type of `Defaulted` selects the one
    // without a default.
    return Defaulted<std::int32_t>(prefs, key, defaultValue, defaultSize, &GetIntArray);
}

std::vector<float> PrefsExtensions::GetFloatArray(const PlayerPrefs& prefs, std::string_view key, float defaultValue,
                                                  std::size_t defaultSize) {
    return Defaulted<float>(prefs, key, defaultValue, defaultSize, &GetFloatArray);
}

std::vector<Vector2> PrefsExtensions::GetVector2Array(const PlayerPrefs& prefs, std::string_view key,
                                                      Vector2 defaultValue, std::size_t defaultSize) {
    return Defaulted<Vector2>(prefs, key, defaultValue, defaultSize, &GetVector2Array);
}

std::vector<Vector3> PrefsExtensions::GetVector3Array(const PlayerPrefs& prefs, std::string_view key,
                                                      Vector3 defaultValue, std::size_t defaultSize) {
    return Defaulted<Vector3>(prefs, key, defaultValue, defaultSize, &GetVector3Array);
}

std::vector<Quaternion> PrefsExtensions::GetQuaternionArray(const PlayerPrefs& prefs, std::string_view key,
                                                            Quaternion defaultValue, std::size_t defaultSize) {
    return Defaulted<Quaternion>(prefs, key, defaultValue, defaultSize, &GetQuaternionArray);
}

std::vector<Color> PrefsExtensions::GetColorArray(const PlayerPrefs& prefs, std::string_view key, Color defaultValue,
                                                  std::size_t defaultSize) {
    return Defaulted<Color>(prefs, key, defaultValue, defaultSize, &GetColorArray);
}

// ---- boolean arrays ----

bool PrefsExtensions::SetBoolArray(PlayerPrefs& prefs, std::string_view key, const std::vector<bool>& values) {
    // Eight flags share a byte, rounded up: 10 flags take 5 + 17 / 8 = 7 bytes. The buffer starts
    // as zeros because the loop below only sets bits.
    Bytes bytes(BOOL_HEADER_BYTES + (values.size() + 7) / 8, 0);
    bytes[0] = static_cast<std::uint8_t>(ArrayType::Bool);
    Initialize();
    // Fills bytes 1 to 4. The count is needed because two bytes of bits could belong to 9 flags or
    // to 16.
    ConvertInt32ToBytes(static_cast<std::int32_t>(values.size()), bytes);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i]) {
            // The lowest bit comes first: flag 10 is bit 2 of byte 5 + 1 = 6.
            bytes[BOOL_HEADER_BYTES + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
        }
    }
    return SaveBytes(prefs, key, bytes);
}

std::vector<bool> PrefsExtensions::GetBoolArray(const PlayerPrefs& prefs, std::string_view key) {
    if (!prefs.HasKey(key)) {
        return {};
    }
    const auto bytes = DecodeStored(key, prefs.GetString(key));
    if (!bytes) {
        return {};
    }
    // Without the full header, reading the count below would run past the end.
    if (bytes->size() < BOOL_HEADER_BYTES) {
        LogCorrupt(key);
        return {};
    }
    if ((*bytes)[0] != static_cast<std::uint8_t>(ArrayType::Bool)) {
        Log::Error(LOG_NAME, std::string(key) + " is not a boolean array");
        return {};
    }
    Initialize();
    // Reads bytes 1 to 4, where `Initialize` has just put the cursor.
    const std::int32_t count = ConvertBytesToInt32(*bytes);
    // The bits must be there for every element the count claims.
    if (count < 0 || (static_cast<std::size_t>(count) + 7) / 8 > bytes->size() - BOOL_HEADER_BYTES) {
        LogCorrupt(key);
        return {};
    }
    std::vector<bool> result(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < result.size(); ++i) {
        // Uses the same byte and bit position as `SetBoolArray`; spare bits after the last flag
        // are not looked at.
        result[i] = ((static_cast<unsigned>((*bytes)[BOOL_HEADER_BYTES + i / 8]) >> (i % 8)) & 1u) != 0;
    }
    return result;
}

std::vector<bool> PrefsExtensions::GetBoolArray(const PlayerPrefs& prefs, std::string_view key, bool defaultValue,
                                                std::size_t defaultSize) {
    return prefs.HasKey(key) ? GetBoolArray(prefs, key) : std::vector<bool>(defaultSize, defaultValue);
}

// ---- text arrays ----

bool PrefsExtensions::SetStringArray(PlayerPrefs& prefs, std::string_view key, const std::vector<std::string>& values) {
    // The type byte and one length byte for each text.
    Bytes header(values.size() + 1);
    header[0] = static_cast<std::uint8_t>(ArrayType::String);
    Initialize();
    std::string body;
    for (const auto& value : values) {
        // The limit counts UTF-16 units, not the bytes of `value`, so a text may take more than
        // 255 bytes and still be accepted.
        const std::size_t units = Utf16Length::Of(value);
        if (units > MAX_STRING_UNITS) {
            Log::Error(LOG_NAME, "Strings cannot be longer than 255 characters when setting " + std::string(key));
            // Nothing has been written yet, so one text that is too long leaves the earlier entry
            // under this key as it was.
            return false;
        }
        // The shared cursor serves as a plain index here, starting at 1 after the type byte.
        header[_idx++] = static_cast<std::uint8_t>(units);
        body += value;
    }
    // The texts "ab", "" and "c" have the header bytes 3, 2, 0, 1 and are stored as
    // "AwIAAQ==|abc". The texts have no separators between them; the lengths alone divide them.
    return WriteString(prefs, key, Base64::Encode(header) + "|" + body);
}

std::vector<std::string> PrefsExtensions::GetStringArray(const PlayerPrefs& prefs, std::string_view key) {
    if (!prefs.HasKey(key)) {
        return {};
    }
    const std::string stored = prefs.GetString(key);
    // Base64 contains no "|", so the first one ends the header even when a text has its own.
    const auto separator = stored.find('|');
    if (separator == std::string::npos || separator < MIN_HEADER_CHARS) {
        LogCorrupt(key);
        return {};
    }
    const auto header = DecodeStored(key, std::string_view(stored).substr(0, separator));
    if (!header) {
        return {};
    }
    if (header->empty() || (*header)[0] != static_cast<std::uint8_t>(ArrayType::String)) {
        Log::Error(LOG_NAME, std::string(key) + " is not a string array");
        return {};
    }
    Initialize();
    std::vector<std::string> result;
    result.reserve(header->size() - 1);
    std::string_view rest = std::string_view(stored).substr(separator + 1);
    // The header decides how many texts there are; anything left in `rest` after the last one is
    // ignored.
    for (; _idx < header->size(); ++_idx) {
        // Turns a length in UTF-16 units into a number of bytes of `rest`. If that fails, the
        // whole array is given up, including the texts already read.
        const auto length = Utf16Length::PrefixBytes(rest, (*header)[_idx]);
        if (!length) {
            LogCorrupt(key);
            return {};
        }
        // The text is copied because `rest` only points into `stored`, which ends with this call.
        result.emplace_back(rest.substr(0, *length));
        rest.remove_prefix(*length);
    }
    return result;
}

std::vector<std::string> PrefsExtensions::GetStringArray(const PlayerPrefs& prefs, std::string_view key,
                                                         std::string_view defaultValue, std::size_t defaultSize) {
    return prefs.HasKey(key) ? GetStringArray(prefs, key) : std::vector<std::string>(defaultSize, std::string(defaultValue));
}

void PrefsExtensions::ShowArrayType(const PlayerPrefs& prefs, std::string_view key) {
    const std::string stored = prefs.GetString(key);
    // A text array's header stops at the "|". In other arrays `find` gives `npos`, and `substr`
    // then takes the whole text.
    const auto bytes = DecodeStored(key, std::string_view(stored).substr(0, stored.find('|')));
    if (bytes && !bytes->empty()) {
        Log::Info(LOG_NAME, std::string(key) + " is a " + ArrayTypeName((*bytes)[0]) + " array");
    }
}

// ---- element conversions ----

void PrefsExtensions::ConvertFromInt(const std::vector<std::int32_t>& values, Bytes& bytes, std::size_t index) {
    // The writers place words at the shared cursor, so the order of their calls is the stored
    // order, and the readers below must follow it.
    ConvertInt32ToBytes(values[index], bytes);
}

void PrefsExtensions::ConvertFromFloat(const std::vector<float>& values, Bytes& bytes, std::size_t index) {
    ConvertFloatToBytes(values[index], bytes);
}

void PrefsExtensions::ConvertFromVector2(const std::vector<Vector2>& values, Bytes& bytes, std::size_t index) {
    ConvertFloatToBytes(values[index].x, bytes);
    ConvertFloatToBytes(values[index].y, bytes);
}

void PrefsExtensions::ConvertFromVector3(const std::vector<Vector3>& values, Bytes& bytes, std::size_t index) {
    ConvertFloatToBytes(values[index].x, bytes);
    ConvertFloatToBytes(values[index].y, bytes);
    ConvertFloatToBytes(values[index].z, bytes);
}

void PrefsExtensions::ConvertFromQuaternion(const std::vector<Quaternion>& values, Bytes& bytes, std::size_t index) {
    ConvertFloatToBytes(values[index].x, bytes);
    ConvertFloatToBytes(values[index].y, bytes);
    ConvertFloatToBytes(values[index].z, bytes);
    ConvertFloatToBytes(values[index].w, bytes);
}

void PrefsExtensions::ConvertFromColor(const std::vector<Color>& values, Bytes& bytes, std::size_t index) {
    ConvertFloatToBytes(values[index].r, bytes);
    ConvertFloatToBytes(values[index].g, bytes);
    ConvertFloatToBytes(values[index].b, bytes);
    ConvertFloatToBytes(values[index].a, bytes);
}

void PrefsExtensions::ConvertToInt(std::vector<std::int32_t>& target, const Bytes& bytes) {
    // Takes no index: the cursor already stands at the next word and moves past it.
    target.push_back(ConvertBytesToInt32(bytes));
}

void PrefsExtensions::ConvertToFloat(std::vector<float>& target, const Bytes& bytes) {
    target.push_back(ConvertBytesToFloat(bytes));
}

void PrefsExtensions::ConvertToVector2(std::vector<Vector2>& target, const Bytes& bytes) {
    // Each call moves the cursor, so x must be read before y.
    const float x = ConvertBytesToFloat(bytes);
    const float y = ConvertBytesToFloat(bytes);
    target.push_back({x, y});
}

void PrefsExtensions::ConvertToVector3(std::vector<Vector3>& target, const Bytes& bytes) {
    const float x = ConvertBytesToFloat(bytes);
    const float y = ConvertBytesToFloat(bytes);
    const float z = ConvertBytesToFloat(bytes);
    target.push_back({x, y, z});
}

void PrefsExtensions::ConvertToQuaternion(std::vector<Quaternion>& target, const Bytes& bytes) {
    // Same order as in `ConvertFromQuaternion`; swapped lines would still compile but give another
    // rotation.
    const float x = ConvertBytesToFloat(bytes);
    const float y = ConvertBytesToFloat(bytes);
    const float z = ConvertBytesToFloat(bytes);
    const float w = ConvertBytesToFloat(bytes);
    target.push_back({x, y, z, w});
}

void PrefsExtensions::ConvertToColor(std::vector<Color>& target, const Bytes& bytes) {
    // The channels are read as r, g, b, a, just as `ConvertFromColor` writes them.
    const float r = ConvertBytesToFloat(bytes);
    const float g = ConvertBytesToFloat(bytes);
    const float b = ConvertBytesToFloat(bytes);
    const float a = ConvertBytesToFloat(bytes);
    target.push_back({r, g, b, a});
}

// ---- words through the scratch block ----

void PrefsExtensions::ConvertInt32ToBytes(std::int32_t value, Bytes& bytes) {
    std::memcpy(_byteBlock.data(), &value, 4);
    ConvertTo4Bytes(bytes);
}

void PrefsExtensions::ConvertFloatToBytes(float value, Bytes& bytes) {
    // Copies the bits of the float, so no precision is lost as it would be with rounded text.
    std::memcpy(_byteBlock.data(), &value, 4);
    ConvertTo4Bytes(bytes);
}

std::int32_t PrefsExtensions::ConvertBytesToInt32(const Bytes& bytes) {
    // Must come first: it fills the block that is copied out below and moves the cursor on by one
    // word.
    ConvertFrom4Bytes(bytes);
    std::int32_t value = 0;
    std::memcpy(&value, _byteBlock.data(), 4);
    return value;
}

float PrefsExtensions::ConvertBytesToFloat(const Bytes& bytes) {
    ConvertFrom4Bytes(bytes);
    float value = 0.0f;
    std::memcpy(&value, _byteBlock.data(), 4);
    return value;
}

void PrefsExtensions::ConvertTo4Bytes(Bytes& bytes) {
    // Stores the lowest byte first on either kind of machine. Little-endian takes block bytes 0,
    // 1, 2, 3 and big-endian takes 3, 2, 1, 0, so the integer 1 becomes 1, 0, 0, 0 in both cases.
    bytes[_idx] = _byteBlock[_endianDiff1];
    bytes[_idx + 1] = _byteBlock[1 + _endianDiff2];
    bytes[_idx + 2] = _byteBlock[2 - _endianDiff2];
    bytes[_idx + 3] = _byteBlock[3 - _endianDiff1];
    _idx += 4;
}

void PrefsExtensions::ConvertFrom4Bytes(const Bytes& bytes) {
    // The inverse of `ConvertTo4Bytes` with the same index pairs, so the two must change together.
    // There is no bounds check: the caller must have made sure that four bytes remain.
    _byteBlock[_endianDiff1] = bytes[_idx];
    _byteBlock[1 + _endianDiff2] = bytes[_idx + 1];
    _byteBlock[2 - _endianDiff2] = bytes[_idx + 2];
    _byteBlock[3 - _endianDiff1] = bytes[_idx + 3];
    _idx += 4;
}

// Starts a pass, for reading as well as writing: it picks the byte shifts for this machine and
// puts the cursor behind the type byte. Without it a pass would go on from the end of the last one
// and run past its own array.
void PrefsExtensions::Initialize() {
    const bool little = std::endian::native == std::endian::little;
    _endianDiff1 = little ? 0 : 3;
    _endianDiff2 = little ? 0 : 1;
    _idx = 1;
}

bool PrefsExtensions::SaveBytes(PlayerPrefs& prefs, std::string_view key, const Bytes& bytes) {
    return WriteString(prefs, key, Base64::Encode(bytes));
}

// Turns a standard exception from the store into false, which is how the array setters report a
// failed write.
bool PrefsExtensions::WriteString(PlayerPrefs& prefs, std::string_view key, const std::string& text) {
    try {
        prefs.SetString(key, text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace twinspot
