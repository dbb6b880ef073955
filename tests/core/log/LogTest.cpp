/*
 * Checks the component prefix, the minimum level and the per-component diagnostics switch by
 * capturing the lines that Log emits.
 */
#include "core/log/Log.h"

#include <gtest/gtest.h>

namespace twinspot {
namespace {

TEST(Log, FacadeFormAndPerComponentDiagnostics) {
    ScopedLogCapture capture;
    Log::SetMinimumLevel(LogLevel::Debug);
    Log::Error("Timer", "broken");
    Log::Diagnostic("Bots", "tick");
    Log::SetDiagnosticsEnabled("Bots", false);
    Log::Diagnostic("Bots", "hidden");
    Log::Warning("Bots", "warnings still pass");
    // Both settings are changed through static calls, so they are set back before ASSERT_EQ, which
    // leaves the test at once when it fails.
    Log::SetDiagnosticsEnabled("Bots", true);
    Log::SetMinimumLevel(LogLevel::Info);

    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0].text, "[Timer] broken");
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(capture.Lines()[1].text, "[Bots] tick");
    EXPECT_FALSE(capture.Contains("hidden"));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

} // namespace
} // namespace twinspot
