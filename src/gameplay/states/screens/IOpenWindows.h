#pragma once

namespace twinspot {

// Whether anything modal stands in front of the match: any window of the windows stack, or the
// booster shop.
class IOpenWindows {
public:
    virtual ~IOpenWindows() = default;

    virtual bool AnyWindowOpen() const = 0;
};

} // namespace twinspot
