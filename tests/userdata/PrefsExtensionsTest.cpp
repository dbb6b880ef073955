/*
 * Pins down how arrays and small values are laid out in a PlayerPrefs store, byte by byte, and how
 * damaged entries are read. Numeric arrays are a type byte and little-endian elements in Base64;
 * boolean arrays add a count before their bits; text arrays put a Base64 header, a bar and then
 * the joined text. Getters check type and layout before decoding, and on a mismatch log one line
 * and return an empty array. Some tests write through the setters and inspect the raw entry,
 * others plant a raw entry and call a getter.
 */
#include "userdata/prefs/PrefsExtensions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "core/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "userdata/prefs/Base64.h"

namespace twinspot {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The helpers reach below the array functions to the raw entry. They suit entries that are Base64
// throughout; a text array also has a plain part after its bar, so the tests take those apart by
// hand.
class PrefsExtensionsTest : public ::testing::Test {
protected:
    // A store on a folder that never gets a file: nothing here calls Save.
    PlayerPrefs prefs{std::filesystem::temp_directory_path() / "twinspot-prefs-extensions-unused"};

    Bytes StoredBytes(const char* key) const { return Base64::Decode(prefs.GetString(key)).value(); }
    void StoreBytes(const char* key, const Bytes& bytes) { prefs.SetString(key, Base64::Encode(bytes)); }
};

TEST(Base64, StandardAlphabetWithPadding) {
    EXPECT_EQ(Base64::Encode({}), "");
    EXPECT_EQ(Base64::Encode({3}), "Aw==");
    // The 16 bits split into 111110, 111111 and 1111 padded with two zeros, which are 62, 63 and
    // 60: the characters +, / and 8. This covers both symbols of the standard alphabet.
    EXPECT_EQ(Base64::Encode({0xFB, 0xFF}), "+/8=");
    EXPECT_EQ(Base64::Encode({'f', 'o', 'o', 'b', 'a', 'r'}), "Zm9vYmFy");
    EXPECT_EQ(Base64::Decode("Zm9vYg==").value(), (Bytes{'f', 'o', 'o', 'b'}));
    // The rejected texts have a length that is no multiple of four, padding that is too long or in
    // the wrong place, or the - of the URL alphabet. A reader that skipped such characters would
    // accept damaged entries.
    for (const char* bad : {"A", "Aw=", "A===", "Aw==Aw==x", "A-8=", "=Aw=", "Aw=A"}) {
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
    }
}

TEST_F(PrefsExtensionsTest, Int32ArrayHoldingOneIsTheSameFiveBytesOnEveryDevice) {
    ASSERT_TRUE(PrefsExtensions::SetIntArray(prefs, "ints", {1}));
    // The type byte 1 comes first, then the value 1 as four bytes with the lowest first. The two
    // ones therefore mean different things.
    EXPECT_EQ(StoredBytes("ints"), (Bytes{0x01, 0x01, 0x00, 0x00, 0x00}));
    EXPECT_EQ(prefs.GetString("ints"), "AQEAAAA=");
    EXPECT_EQ(PrefsExtensions::GetIntArray(prefs, "ints"), (std::vector<std::int32_t>{1}));

    // Multi-byte words are little-endian too, and floats keep their exact bit pattern.
    PrefsExtensions::SetIntArray(prefs, "ints", {-2, 0x01020304});
    // -2 is FE FF FF FF with its lowest byte first, and 0x01020304 comes out reversed. One type
    // byte and two elements of four bytes make nine.
    EXPECT_EQ(StoredBytes("ints"), (Bytes{1, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01}));
    PrefsExtensions::SetFloatArray(prefs, "floats", {1.0f, -0.0f});
    // 1.0f is 0x3F800000 and -0.0f is 0x80000000. The bytes are compared because -0.0f == 0.0f
    // holds, so comparing the floats would not notice a lost sign.
    EXPECT_EQ(StoredBytes("floats"), (Bytes{0, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x80}));
}

TEST_F(PrefsExtensionsTest, BooleanArrayOfNineIsSevenBytes) {
    const std::vector<bool> values{true, false, true, true, false, false, false, false, true};
    ASSERT_TRUE(PrefsExtensions::SetBoolArray(prefs, "flags", values));
    // Type 2, then the count 9 in four bytes, then the flags from the lowest bit up. Flags 0, 2
    // and 3 give 1 + 4 + 8 = 0b1101, and the ninth opens a second byte. The count is needed
    // because two bytes could hold up to 16 flags.
    EXPECT_EQ(StoredBytes("flags"), (Bytes{0x02, 0x09, 0x00, 0x00, 0x00, 0b0000'1101, 0b0000'0001}));
    EXPECT_EQ(PrefsExtensions::GetBoolArray(prefs, "flags"), values);
}

TEST_F(PrefsExtensionsTest, TextArrayWithSeparatorInsideAnElement) {
    const std::vector<std::string> values{"ab", "", "c|d"};
    ASSERT_TRUE(PrefsExtensions::SetStringArray(prefs, "texts", values));
    // The header holds type 3 and the lengths 2, 0 and 3. Base64 has no bar, so the first bar ends
    // the header and the lengths cut up the rest; the bar inside c|d is ordinary text.
    EXPECT_EQ(prefs.GetString("texts"), Base64::Encode({3, 2, 0, 3}) + "|abc|d");
    EXPECT_EQ(PrefsExtensions::GetStringArray(prefs, "texts"), values);
}

TEST_F(PrefsExtensionsTest, EmptyTextArray) {
    ASSERT_TRUE(PrefsExtensions::SetStringArray(prefs, "texts", {}));
    // With no elements the header is the type byte alone, and nothing follows the bar.
    EXPECT_EQ(prefs.GetString("texts"), "Aw==|");
    EXPECT_TRUE(PrefsExtensions::GetStringArray(prefs, "texts").empty());
    // Absent differs from empty only with a default.
    EXPECT_EQ(PrefsExtensions::GetStringArray(prefs, "absent", "x", 2), (std::vector<std::string>{"x", "x"}));
    EXPECT_TRUE(PrefsExtensions::GetStringArray(prefs, "texts", "x", 2).empty());
}

TEST_F(PrefsExtensionsTest, TextLengthsCountUtf16CodeUnits) {
    // "é" is 2 bytes and 1 unit; U+1F600 is 4 bytes and 2 units.
    const std::vector<std::string> values{"\xC3\xA9t\xC3\xA9", "\xF0\x9F\x98\x80", "\xD0\x9F\xD1\x80\xD0\xB8"};
    ASSERT_TRUE(PrefsExtensions::SetStringArray(prefs, "texts", values));
    // The lengths are 3, 2 and 3 units, although the texts take 5, 4 and 6 bytes in UTF-8. A
    // reader that cut by bytes would split characters.
    EXPECT_EQ(Base64::Decode(prefs.GetString("texts").substr(0, prefs.GetString("texts").find('|'))).value(),
              (Bytes{3, 3, 2, 3}));
    EXPECT_EQ(PrefsExtensions::GetStringArray(prefs, "texts"), values);
}

TEST_F(PrefsExtensionsTest, TextOf255UnitsIsStoredAnd256IsRefusedKeepingTheOldValue) {
    // Each length is kept in one byte of the header, so 255 units is the most an element can have.
    const std::string longest(255, 'x');
    ASSERT_TRUE(PrefsExtensions::SetStringArray(prefs, "texts", {"a", longest}));
    const std::string before = prefs.GetString("texts");
    EXPECT_EQ(PrefsExtensions::GetStringArray(prefs, "texts"), (std::vector<std::string>{"a", longest}));

    ScopedLogCapture capture;
    // One element that is too long refuses the whole array: "b" is not stored either, and the
    // earlier text stays as it was.
    EXPECT_FALSE(PrefsExtensions::SetStringArray(prefs, "texts", {"b", std::string(256, 'y')}));
    EXPECT_EQ(prefs.GetString("texts"), before);
    EXPECT_TRUE(capture.Contains("[PrefsExtensions] Strings cannot be longer than 255 characters when setting texts"));
    // 128 two-unit characters are 256 units even though they are 512 bytes.
    std::string wide;
    for (int i = 0; i < 128; ++i) {
        wide += "\xF0\x9F\x98\x80";
    }
    EXPECT_FALSE(PrefsExtensions::SetStringArray(prefs, "texts", {wide}));
    EXPECT_EQ(prefs.GetString("texts"), before);
}

TEST_F(PrefsExtensionsTest, WrongTypeReadsAreLoggedAndEmpty) {
    PrefsExtensions::SetFloatArray(prefs, "floats", {1.0f, 2.0f});
    PrefsExtensions::SetIntArray(prefs, "ints", {1, 2});
    ScopedLogCapture capture;
    EXPECT_TRUE(PrefsExtensions::GetIntArray(prefs, "floats").empty());
    EXPECT_TRUE(PrefsExtensions::GetBoolArray(prefs, "ints").empty());
    EXPECT_TRUE(PrefsExtensions::GetStringArray(prefs, "ints").empty());
    PrefsExtensions::SetStringArray(prefs, "texts", {"a"});
    // The header is well formed and the text is the right length, but the type byte is 1 where a
    // text array needs 3. So this is reported as a wrong type, not as a corrupt entry.
    prefs.SetString("texts", Base64::Encode({1, 1}) + "|a");
    EXPECT_TRUE(PrefsExtensions::GetStringArray(prefs, "texts").empty());
    // Four failed reads give four lines, in the order of the calls. The SetStringArray between
    // them succeeds and logs nothing.
    ASSERT_EQ(capture.Lines().size(), 4u);
    EXPECT_EQ(capture.Lines()[0].text, "[PrefsExtensions] floats is not a Int32 array");
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(capture.Lines()[1].text, "[PrefsExtensions] ints is not a boolean array");
    // A numeric array has no "|": the text reader finds no header.
    EXPECT_EQ(capture.Lines()[2].text, "[PrefsExtensions] Corrupt preference file for ints");
    EXPECT_EQ(capture.Lines()[3].text, "[PrefsExtensions] texts is not a string array");
    // Nothing was changed by the failed reads.
    EXPECT_EQ(PrefsExtensions::GetFloatArray(prefs, "floats"), (std::vector<float>{1.0f, 2.0f}));
}

TEST_F(PrefsExtensionsTest, CorruptLayoutsAreLoggedAndEmpty) {
    struct Case {
        const char* key;
        Bytes bytes;
    };
    // Float arrays need 1 + 4k bytes, Vector3 arrays 1 + 12k, boolean arrays 5 + their bits.
    StoreBytes("float6", {0, 1, 2, 3, 4, 5});
    // Type 5 is followed by 8 bytes, while one Vector3 needs 12.
    StoreBytes("vector3_8", {5, 0, 0, 0, 0, 0, 0, 0, 0});
    StoreBytes("empty", {});
    // Only three bytes follow the type, so the four-byte count is itself incomplete.
    StoreBytes("bool4", {2, 9, 0, 0});
    // The count is complete and says 9 flags, which need two bytes, but only one follows.
    StoreBytes("bool_short", {2, 9, 0, 0, 0, 0xFF});
    prefs.SetString("not_base64", "!!!!");
    // The header promises 5 units and the text after the bar has 3, so cutting by length would run
    // past the end.
    prefs.SetString("texts_short_body", Base64::Encode({3, 5}) + "|abc");
    prefs.SetString("texts_no_bar", "AwIAAw==abc");
    // The bar stands after two characters, which is no complete Base64 group. The entry before has
    // a whole header but no bar to end it.
    prefs.SetString("texts_early_bar", "Aw|abc");

    ScopedLogCapture capture;
    EXPECT_TRUE(PrefsExtensions::GetFloatArray(prefs, "float6").empty());
    EXPECT_TRUE(PrefsExtensions::GetVector3Array(prefs, "vector3_8").empty());
    EXPECT_TRUE(PrefsExtensions::GetFloatArray(prefs, "empty").empty());
    EXPECT_TRUE(PrefsExtensions::GetBoolArray(prefs, "bool4").empty());
    EXPECT_TRUE(PrefsExtensions::GetBoolArray(prefs, "bool_short").empty());
    EXPECT_TRUE(PrefsExtensions::GetIntArray(prefs, "not_base64").empty());
    EXPECT_TRUE(PrefsExtensions::GetStringArray(prefs, "texts_short_body").empty());
    EXPECT_TRUE(PrefsExtensions::GetStringArray(prefs, "texts_no_bar").empty());
    EXPECT_TRUE(PrefsExtensions::GetStringArray(prefs, "texts_early_bar").empty());
    // The order matches the reads above, since log line i is compared with key i. A new case has
    // to be added in both places at the same position.
    const char* keys[] = {"float6", "vector3_8", "empty", "bool4", "bool_short", "not_base64",
                          "texts_short_body", "texts_no_bar", "texts_early_bar"};
    ASSERT_EQ(capture.Lines().size(), std::size(keys));
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(capture.Lines()[i].text, std::string("[PrefsExtensions] Corrupt preference file for ") + keys[i]);
    }
    // A Vector3 array of exactly 12 bytes per element is fine.
    Bytes vector3(13, 0);
    // Type 5 and twelve zero bytes make exactly one element, the zero vector: 1 + 12 = 13 bytes.
    vector3[0] = 5;
    StoreBytes("vector3_ok", vector3);
    EXPECT_EQ(PrefsExtensions::GetVector3Array(prefs, "vector3_ok"), (std::vector<Vector3>{Vector3{}}));
}

TEST_F(PrefsExtensionsTest, EveryArrayTypeRoundTripsAndAbsentKeysTakeTheDefault) {
    const std::vector<Vector2> v2{{1.5f, -2.0f}, {0.0f, 3.25f}};
    const std::vector<Vector3> v3{{1.0f, 2.0f, 3.0f}};
    const std::vector<Quaternion> q{{0.0f, 0.7071f, 0.0f, 0.7071f}, Quaternion::Identity()};
    const std::vector<Color> c{{0.1f, 0.2f, 0.3f, 0.4f}};
    // The largest float and a very small one come back equal only if the bits are stored, not a
    // rounded decimal text.
    const std::vector<float> f{std::numeric_limits<float>::max(), -1e-30f, 0.5f};
    EXPECT_TRUE(PrefsExtensions::SetVector2Array(prefs, "v2", v2));
    EXPECT_TRUE(PrefsExtensions::SetVector3Array(prefs, "v3", v3));
    EXPECT_TRUE(PrefsExtensions::SetQuaternionArray(prefs, "q", q));
    EXPECT_TRUE(PrefsExtensions::SetColorArray(prefs, "c", c));
    EXPECT_TRUE(PrefsExtensions::SetFloatArray(prefs, "f", f));
    EXPECT_EQ(PrefsExtensions::GetVector2Array(prefs, "v2"), v2);
    EXPECT_EQ(PrefsExtensions::GetVector3Array(prefs, "v3"), v3);
    EXPECT_EQ(PrefsExtensions::GetQuaternionArray(prefs, "q"), q);
    EXPECT_EQ(PrefsExtensions::GetColorArray(prefs, "c"), c);
    EXPECT_EQ(PrefsExtensions::GetFloatArray(prefs, "f"), f);
    // One type byte and two quaternions of four floats each: 1 + 2 * 16 = 33.
    EXPECT_EQ(StoredBytes("q").size(), 1u + 2 * 16);

    // For an absent key the default is repeated as often as the last argument says; without these
    // arguments the result is empty.
    EXPECT_EQ(PrefsExtensions::GetIntArray(prefs, "none", 7, 3), (std::vector<std::int32_t>{7, 7, 7}));
    EXPECT_EQ(PrefsExtensions::GetColorArray(prefs, "none", Color::Black(), 1), (std::vector<Color>{Color::Black()}));
    EXPECT_EQ(PrefsExtensions::GetBoolArray(prefs, "none", true, 2), (std::vector<bool>{true, true}));
    EXPECT_TRUE(PrefsExtensions::GetVector2Array(prefs, "none").empty());
    // A present key ignores the default.
    EXPECT_EQ(PrefsExtensions::GetVector3Array(prefs, "v3", Vector3{9, 9, 9}, 5), v3);
}

TEST_F(PrefsExtensionsTest, VectorsAndColoursWithTooFewComponents) {
    // Single values are read from float arrays, so one entry can serve several types. Three floats
    // are enough for Vector3 and Vector2, which ignores the third, but too few for a colour or a
    // quaternion.
    PrefsExtensions::SetFloatArray(prefs, "three", {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(PrefsExtensions::GetColor(prefs, "three"), (Color{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(PrefsExtensions::GetQuaternion(prefs, "three"), Quaternion::Identity());
    EXPECT_EQ(PrefsExtensions::GetVector3(prefs, "three"), (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(PrefsExtensions::GetVector2(prefs, "three"), (Vector2{1.0f, 2.0f}));
    PrefsExtensions::SetFloatArray(prefs, "one", {1.0f});
    // One component is not used in part: the result is the zero vector, not (1, 0).
    EXPECT_EQ(PrefsExtensions::GetVector2(prefs, "one"), Vector2{});

    EXPECT_TRUE(PrefsExtensions::SetColor(prefs, "colour", {0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(PrefsExtensions::GetColor(prefs, "colour", Color::White()), (Color{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(PrefsExtensions::GetColor(prefs, "absent", Color::Black()), Color::Black());
    EXPECT_TRUE(PrefsExtensions::SetQuaternion(prefs, "rotation", {0.0f, 0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(PrefsExtensions::GetQuaternion(prefs, "rotation"), (Quaternion{0.0f, 0.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(PrefsExtensions::SetVector2(prefs, "position", {3.0f, 4.0f}));
    EXPECT_EQ(PrefsExtensions::GetVector2(prefs, "position", Vector2{9.0f, 9.0f}), (Vector2{3.0f, 4.0f}));
    EXPECT_TRUE(PrefsExtensions::SetVector3(prefs, "scale", {1.0f, 1.0f, 2.0f}));
    EXPECT_EQ(PrefsExtensions::GetVector3(prefs, "scale"), (Vector3{1.0f, 1.0f, 2.0f}));
}

TEST_F(PrefsExtensionsTest, BooleansWithAndWithoutDefault) {
    EXPECT_TRUE(PrefsExtensions::GetBool(prefs, "completion_window_viewed", true));
    EXPECT_FALSE(PrefsExtensions::GetBool(prefs, "completion_window_viewed"));
    ASSERT_TRUE(PrefsExtensions::SetBool(prefs, "completion_window_viewed", false));
    // The fallback -1 tells a stored 0 from a missing key.
    EXPECT_EQ(prefs.GetInt("completion_window_viewed", -1), 0);
    EXPECT_FALSE(PrefsExtensions::GetBool(prefs, "completion_window_viewed", true));
    PrefsExtensions::SetBool(prefs, "completion_window_viewed", true);
    EXPECT_EQ(prefs.GetInt("completion_window_viewed"), 1);
    prefs.SetInt("other", 5);
    // A boolean is kept as an integer, and a value other than 0 reads as true, not just 1.
    EXPECT_TRUE(PrefsExtensions::GetBool(prefs, "other"));
}

TEST_F(PrefsExtensionsTest, LongsSplitIntoTwoIntegerKeys) {
    // In two's complement the value is 0xEDCBA98765432110, so the high half is negative while the
    // low half, 0x65432110, is positive. Halves swapped or given the wrong sign would not rebuild
    // it.
    const std::int64_t value = -0x1234'5678'9ABC'DEF0;
    PrefsExtensions::SetLong(prefs, "big", value);
    std::int32_t low = 0;
    std::int32_t high = 0;
    PrefsExtensions::SplitLong(value, low, high);
    EXPECT_EQ(prefs.GetInt("big_lowBits"), low);
    EXPECT_EQ(prefs.GetInt("big_highBits"), high);
    EXPECT_EQ(high, static_cast<std::int32_t>(value >> 32));
    EXPECT_EQ(PrefsExtensions::GetLong(prefs, "big"), value);
    EXPECT_EQ(PrefsExtensions::GetLong(prefs, "absent"), 0);
    // Each absent half falls back to the same half of the default.
    const std::int64_t fallback = 0x0000'0007'0000'0009;
    EXPECT_EQ(PrefsExtensions::GetLong(prefs, "absent", fallback), fallback);
    prefs.SetInt("half_lowBits", 1);
    // Only the low half is stored, so 1 takes the place of the default's 9 while the 7 in the high
    // half remains.
    EXPECT_EQ(PrefsExtensions::GetLong(prefs, "half", fallback), 0x0000'0007'0000'0001);
    prefs.SetInt("neg_lowBits", -1);
    // The low half has to be widened without its sign. Otherwise -1 would fill the high half with
    // ones and the result would be -1 instead of 0xFFFFFFFF.
    EXPECT_EQ(PrefsExtensions::GetLong(prefs, "neg"), 0x0000'0000'FFFF'FFFF);
}

TEST_F(PrefsExtensionsTest, DateTimesAsDecimalBinaryForm) {
    // The 42 ticks lie below a second, so a form that keeps whole seconds would fail the
    // comparison.
    const DateTime when = DateTime::UtcFromCivil(2026, 12, 23, 1, 6, 39) + Ticks(42);
    PrefsExtensions::SetDateTime(prefs, "when", when);
    EXPECT_EQ(prefs.GetString("when"), std::to_string(when.ToBinary()));
    const DateTime back = PrefsExtensions::GetDateTime(prefs, "when");
    EXPECT_EQ(back, when);
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);

    ScopedLogCapture capture;
    prefs.SetString("bad", "12ab");
    EXPECT_TRUE(PrefsExtensions::GetDateTime(prefs, "bad").IsMinValue());
    EXPECT_TRUE(PrefsExtensions::GetDateTime(prefs, "absent").IsMinValue());
    // The default is for absent keys only. Text that is no number gives the minimum value even
    // when a default is passed, and unlike the array getters this logs nothing.
    EXPECT_TRUE(PrefsExtensions::GetDateTime(prefs, "bad", when).IsMinValue());
    EXPECT_EQ(PrefsExtensions::GetDateTime(prefs, "absent", when), when);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(PrefsExtensionsTest, ShowArrayTypeNamesTheStoredType) {
    // An array without elements still stores its type byte, which is enough to name its type.
    PrefsExtensions::SetVector3Array(prefs, "v3", {});
    PrefsExtensions::SetStringArray(prefs, "texts", {"a|b"});
    ScopedLogCapture capture;
    PrefsExtensions::ShowArrayType(prefs, "v3");
    PrefsExtensions::ShowArrayType(prefs, "texts");
    PrefsExtensions::ShowArrayType(prefs, "absent");
    // Three calls give two lines, because the absent key is passed over in silence.
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "[PrefsExtensions] v3 is a Vector3 array");
    EXPECT_EQ(capture.Lines()[1].text, "[PrefsExtensions] texts is a String array");
}

} // namespace
} // namespace twinspot
