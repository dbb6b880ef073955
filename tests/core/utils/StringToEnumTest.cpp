/*
 * Checks the lookup of an enum value by its name, where the first letter may be lower case and the
 * rest must match exactly. The test enum supplies its names through an EnumNames specialization,
 * which the conversion searches. A failed lookup returns false and sets the result to None, and
 * empty text is logged as an error besides.
 */
#include "core/utils/StringToEnum.h"

#include <gtest/gtest.h>

#include "core/log/Log.h"

namespace twinspot {

enum class TestBooster {
    None,
    Aim,
    Compass,
    Zoom,
    ZoomIn
};

// Stands outside the unnamed namespace because a specialization must be declared in a namespace
// enclosing its template. The array size has to follow the enum: a spare slot would hold an empty
// name paired with None.
template <>
struct EnumNames<TestBooster> {
    static constexpr std::array<std::pair<std::string_view, TestBooster>, 5> MEMBERS{{
        {"None", TestBooster::None},
        {"Aim", TestBooster::Aim},
        {"Compass", TestBooster::Compass},
        {"Zoom", TestBooster::Zoom},
        {"ZoomIn", TestBooster::ZoomIn},
    }};
};

namespace {

TEST(StringToEnum, ParsesMemberNamesWithALowerCaseFirstLetter) {
    struct Case {
        const char* input;
        bool found;
        TestBooster result;
    };
    const Case cases[] = {
        {"zoom", true, TestBooster::Zoom},
        {"Zoom", true, TestBooster::Zoom},
        {"compass", true, TestBooster::Compass},
        {"zoomIn", true, TestBooster::ZoomIn},
        {"zoomin", false, TestBooster::None}, // the rest keeps its case
        {"ZOOM", false, TestBooster::None},
        {"zoom ", false, TestBooster::None},
        {"zoo", false, TestBooster::None},
        {"1", false, TestBooster::None},
    };
    for (const auto& c : cases) {
        // No case expects Aim, so a result left unwritten would show.
        TestBooster result = TestBooster::Aim;
        EXPECT_EQ(StringToEnum::TryConvertLowCaseString(c.input, result), c.found) << c.input;
        EXPECT_EQ(result, c.result) << c.input;
    }
}

// An empty text is an error of the caller's data: it is logged as one, and nothing is found.
TEST(StringToEnum, EmptyInputIsAnErrorAndNotFound) {
    ScopedLogCapture log;
    TestBooster result = TestBooster::Compass;
    EXPECT_FALSE(StringToEnum::TryConvertLowCaseString("", result));
    EXPECT_EQ(result, TestBooster::None);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("[StringExtensions] input cannot be empty"));

    // Drops the error from the empty text, so the check below sees only the second call.
    log.Clear();
    EXPECT_TRUE(StringToEnum::TryConvertLowCaseString("aim", result));
    EXPECT_TRUE(log.Lines().empty()) << "a found name logs nothing";
}

} // namespace
} // namespace twinspot
