#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace twinspot {

// A parameter value of an analytics event: text, whole number, float or boolean.
using AnalyticsValue = std::variant<std::string, std::int64_t, double, bool>;
// Parameters in the order they are given.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// An outside analytics service as the game uses it.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    // params may be null: an event without parameters.
    virtual void ReportEvent(const std::string& name, const AnalyticsParams* params) = 0;
    // Sends what the service has buffered now.
    virtual void SendEventsBuffer() = 0;
};

} // namespace twinspot
