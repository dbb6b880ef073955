#include "core/utils/TimeSpanExtensions.h"

#include <array>
#include <cstdint>

#include "core/utils/Format.h"

namespace twinspot::TimeSpanExtensions {

std::string ToFormatString(std::chrono::nanoseconds timeSpan, int maxItems) {
    using std::chrono::duration_cast;
    std::string text;
    if (timeSpan <= std::chrono::nanoseconds::zero()) {
        return text;
    }
    const auto totalSeconds = duration_cast<std::chrono::seconds>(timeSpan).count();
    struct Component {
        std::int64_t amount;
        char suffix;
    };
    const std::array<Component, 4> components{{
        {totalSeconds / 86400, 'd'},
        {totalSeconds / 3600 % 24, 'h'},
        {totalSeconds / 60 % 60, 'm'},
        {totalSeconds % 60, 's'},
    }};
    int written = 0;
    for (const auto& component : components) {
        if (component.amount > 0) {
            if (written > 0) {
                text.push_back(' ');
            }
            Format::AppendNumber(text, component.amount);
            text.push_back(component.suffix);
            ++written;
        }
        if (written >= maxItems) {
            break;
        }
    }
    return text;
}

} // namespace twinspot::TimeSpanExtensions
