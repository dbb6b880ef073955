#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/Vector2.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "userdata/DateTime.h"
#include "userdata/prefs/ArrayType.h"
#include "userdata/prefs/Quaternion.h"

namespace twinspot {

class PlayerPrefs;

// Further value types on top of the preference store's integers, floats and texts: booleans, 64-bit
// integers, date-times, vectors, colours and typed arrays of all of them. Arrays are packed into bytes
// (a type byte, then the elements; every 32-bit word little-endian whatever the device) and stored as
// Base64 text; text arrays store a Base64 header of lengths, "|", then the texts joined.
// Every operation takes the store first, then the key. Setters that report give false when the store
// failed (the error is swallowed). Rejected data is logged and read as an empty array.
// The encoder shares one static scratch block and cursor: one array at a time, main thread only.
class PrefsExtensions {
public:
    static bool SetBool(PlayerPrefs& prefs, std::string_view key, bool value);
    static bool GetBool(const PlayerPrefs& prefs, std::string_view key);
    static bool GetBool(const PlayerPrefs& prefs, std::string_view key, bool defaultValue);

    // Two integer keys: key + "_lowBits" and key + "_highBits".
    static void SetLong(PlayerPrefs& prefs, std::string_view key, std::int64_t value);
    static std::int64_t GetLong(const PlayerPrefs& prefs, std::string_view key);
    // An absent half reads as the same half of the default.
    static std::int64_t GetLong(const PlayerPrefs& prefs, std::string_view key, std::int64_t defaultValue);
    static void SplitLong(std::int64_t value, std::int32_t& lowBits, std::int32_t& highBits);

    // The 64-bit date form as signed decimal text.
    static void SetDateTime(PlayerPrefs& prefs, std::string_view key, DateTime value);
    // Any failure (absent key, bad text) gives the minimum date-time.
    static DateTime GetDateTime(const PlayerPrefs& prefs, std::string_view key);
    static DateTime GetDateTime(const PlayerPrefs& prefs, std::string_view key, DateTime defaultValue);

    static bool SetVector2(PlayerPrefs& prefs, std::string_view key, Vector2 value);
    static bool SetVector3(PlayerPrefs& prefs, std::string_view key, Vector3 value);
    static bool SetQuaternion(PlayerPrefs& prefs, std::string_view key, Quaternion value);
    static bool SetColor(PlayerPrefs& prefs, std::string_view key, Color value);
    // Too few stored floats give the zero vector, the identity rotation or (0, 0, 0, 0).
    static Vector2 GetVector2(const PlayerPrefs& prefs, std::string_view key);
    static Vector2 GetVector2(const PlayerPrefs& prefs, std::string_view key, Vector2 defaultValue);
    static Vector3 GetVector3(const PlayerPrefs& prefs, std::string_view key);
    static Vector3 GetVector3(const PlayerPrefs& prefs, std::string_view key, Vector3 defaultValue);
    static Quaternion GetQuaternion(const PlayerPrefs& prefs, std::string_view key);
    static Quaternion GetQuaternion(const PlayerPrefs& prefs, std::string_view key, Quaternion defaultValue);
    static Color GetColor(const PlayerPrefs& prefs, std::string_view key);
    static Color GetColor(const PlayerPrefs& prefs, std::string_view key, Color defaultValue);

    static bool SetIntArray(PlayerPrefs& prefs, std::string_view key, const std::vector<std::int32_t>& values);
    static bool SetFloatArray(PlayerPrefs& prefs, std::string_view key, const std::vector<float>& values);
    static bool SetVector2Array(PlayerPrefs& prefs, std::string_view key, const std::vector<Vector2>& values);
    static bool SetVector3Array(PlayerPrefs& prefs, std::string_view key, const std::vector<Vector3>& values);
    static bool SetQuaternionArray(PlayerPrefs& prefs, std::string_view key, const std::vector<Quaternion>& values);
    static bool SetColorArray(PlayerPrefs& prefs, std::string_view key, const std::vector<Color>& values);

    static std::vector<std::int32_t> GetIntArray(const PlayerPrefs& prefs, std::string_view key);
    static std::vector<float> GetFloatArray(const PlayerPrefs& prefs, std::string_view key);
    static std::vector<Vector2> GetVector2Array(const PlayerPrefs& prefs, std::string_view key);
    static std::vector<Vector3> GetVector3Array(const PlayerPrefs& prefs, std::string_view key);
    static std::vector<Quaternion> GetQuaternionArray(const PlayerPrefs& prefs, std::string_view key);
    static std::vector<Color> GetColorArray(const PlayerPrefs& prefs, std::string_view key);
    // An absent key gives defaultSize copies of the default; otherwise as without default.
    static std::vector<std::int32_t> GetIntArray(const PlayerPrefs& prefs, std::string_view key,
                                                 std::int32_t defaultValue, std::size_t defaultSize);
    static std::vector<float> GetFloatArray(const PlayerPrefs& prefs, std::string_view key, float defaultValue,
                                            std::size_t defaultSize);
    static std::vector<Vector2> GetVector2Array(const PlayerPrefs& prefs, std::string_view key, Vector2 defaultValue,
                                                std::size_t defaultSize);
    static std::vector<Vector3> GetVector3Array(const PlayerPrefs& prefs, std::string_view key, Vector3 defaultValue,
                                                std::size_t defaultSize);
    static std::vector<Quaternion> GetQuaternionArray(const PlayerPrefs& prefs, std::string_view key,
                                                      Quaternion defaultValue, std::size_t defaultSize);
    static std::vector<Color> GetColorArray(const PlayerPrefs& prefs, std::string_view key, Color defaultValue,
                                            std::size_t defaultSize);

    static bool SetBoolArray(PlayerPrefs& prefs, std::string_view key, const std::vector<bool>& values);
    static std::vector<bool> GetBoolArray(const PlayerPrefs& prefs, std::string_view key);
    static std::vector<bool> GetBoolArray(const PlayerPrefs& prefs, std::string_view key, bool defaultValue,
                                          std::size_t defaultSize);

    // False (logged, nothing written) when an element is 256 UTF-16 code units or longer.
    static bool SetStringArray(PlayerPrefs& prefs, std::string_view key, const std::vector<std::string>& values);
    static std::vector<std::string> GetStringArray(const PlayerPrefs& prefs, std::string_view key);
    static std::vector<std::string> GetStringArray(const PlayerPrefs& prefs, std::string_view key,
                                                   std::string_view defaultValue, std::size_t defaultSize);

    // Diagnostic: logs key + " is a " + type name + " array" (nothing for an empty value).
    static void ShowArrayType(const PlayerPrefs& prefs, std::string_view key);

private:
    using Bytes = std::vector<std::uint8_t>;
    template <class T>
    using ElementWriter = void (*)(const std::vector<T>& values, Bytes& bytes, std::size_t index);
    template <class T>
    using ElementReader = void (*)(std::vector<T>& target, const Bytes& bytes);

    template <class T>
    static bool SetValue(PlayerPrefs& prefs, std::string_view key, const std::vector<T>& values, ArrayType type,
                         std::size_t wordsPerElement, ElementWriter<T> convert);
    template <class T>
    static void GetValue(const PlayerPrefs& prefs, std::string_view key, std::vector<T>& target, ArrayType type,
                         std::size_t wordsPerElement, ElementReader<T> convert);
    template <class T>
    static std::vector<T> Defaulted(const PlayerPrefs& prefs, std::string_view key, T defaultValue, std::size_t size,
                                    std::vector<T> (*read)(const PlayerPrefs&, std::string_view));

    static void ConvertFromInt(const std::vector<std::int32_t>& values, Bytes& bytes, std::size_t index);
    static void ConvertFromFloat(const std::vector<float>& values, Bytes& bytes, std::size_t index);
    static void ConvertFromVector2(const std::vector<Vector2>& values, Bytes& bytes, std::size_t index);
    static void ConvertFromVector3(const std::vector<Vector3>& values, Bytes& bytes, std::size_t index);
    static void ConvertFromQuaternion(const std::vector<Quaternion>& values, Bytes& bytes, std::size_t index);
    static void ConvertFromColor(const std::vector<Color>& values, Bytes& bytes, std::size_t index);
    static void ConvertToInt(std::vector<std::int32_t>& target, const Bytes& bytes);
    static void ConvertToFloat(std::vector<float>& target, const Bytes& bytes);
    static void ConvertToVector2(std::vector<Vector2>& target, const Bytes& bytes);
    static void ConvertToVector3(std::vector<Vector3>& target, const Bytes& bytes);
    static void ConvertToQuaternion(std::vector<Quaternion>& target, const Bytes& bytes);
    static void ConvertToColor(std::vector<Color>& target, const Bytes& bytes);

    // One 32-bit word through the scratch block at the cursor (which advances by 4).
    static void ConvertInt32ToBytes(std::int32_t value, Bytes& bytes);
    static void ConvertFloatToBytes(float value, Bytes& bytes);
    static std::int32_t ConvertBytesToInt32(const Bytes& bytes);
    static float ConvertBytesToFloat(const Bytes& bytes);
    static void ConvertTo4Bytes(Bytes& bytes);
    static void ConvertFrom4Bytes(const Bytes& bytes);

    // Recomputes the byte-order offsets and puts the cursor just behind the type byte.
    static void Initialize();
    static bool SaveBytes(PlayerPrefs& prefs, std::string_view key, const Bytes& bytes);
    static bool WriteString(PlayerPrefs& prefs, std::string_view key, const std::string& text);

    static std::array<std::uint8_t, 4> _byteBlock;
    static std::size_t _idx;
    static std::size_t _endianDiff1;
    static std::size_t _endianDiff2;
};

} // namespace twinspot
