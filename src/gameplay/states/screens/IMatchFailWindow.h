#pragma once

#include <cstdint>
#include <functional>

namespace twinspot {

// The window of a lost match: counts the score up; the first tap calls the callback once.
class IMatchFailWindow {
public:
    virtual ~IMatchFailWindow() = default;

    virtual void Show(std::int32_t score, std::function<void()> tapCallback) = 0;
    virtual void Hide() = 0;
};

} // namespace twinspot
