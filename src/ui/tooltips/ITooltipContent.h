#pragma once

#include <any>

namespace twinspot {

// The content of a tooltip fills itself from whatever the caller handed through.
class ITooltipContent {
public:
    virtual ~ITooltipContent() = default;

    virtual void Fill(const std::any& args) = 0;
};

} // namespace twinspot
