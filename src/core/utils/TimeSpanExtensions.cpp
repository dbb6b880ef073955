/*
 * Turns a time span into a short countdown text, using unit marks held in one process-wide object.
 * SetUnits replaces those marks, and later texts pick them up without being told.
 */
#include "core/utils/TimeSpanExtensions.h"

#include <array>
#include <cstdint>

#include "core/utils/Format.h"

namespace twinspot::TimeSpanExtensions {
namespace {

TimeUnits& CurrentUnits() {
    static TimeUnits units;
    return units;
}

} // namespace

void SetUnits(TimeUnits units) { CurrentUnits() = std::move(units); }

const TimeUnits& Units() { return CurrentUnits(); }

std::string ToFormatString(std::chrono::nanoseconds timeSpan, int maxItems) {
    using std::chrono::duration_cast;
    std::string text;
    if (timeSpan <= std::chrono::nanoseconds::zero()) {
        return text;
    }
    // A positive span below one second becomes 0 here, so all four amounts are zero and the text
    // stays empty.
    const auto totalSeconds = duration_cast<std::chrono::seconds>(timeSpan).count();
    struct Component {
        std::int64_t amount;
        // A reference is enough because the marks live in the static object, which outlasts this
        // call.
        const std::string& suffix;
    };
    const TimeUnits& units = Units();
    // 93900 seconds split into 1 day, 26 % 24 = 2 hours, 1565 % 60 = 5 minutes and 0 seconds.
    const std::array<Component, 4> components{{
        {totalSeconds / 86400, units.days},
        {totalSeconds / 3600 % 24, units.hours},
        {totalSeconds / 60 % 60, units.minutes},
        {totalSeconds % 60, units.seconds},
    }};
    int written = 0;
    for (const auto& component : components) {
        if (component.amount > 0) {
            if (written > 0) {
                text.push_back(' ');
            }
            Format::AppendNumber(text, component.amount);
            text += component.suffix;
            ++written;
        }
        if (written >= maxItems) {
            break;
        }
    }
    return text;
}

} // namespace twinspot::TimeSpanExtensions
