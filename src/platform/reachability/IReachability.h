#pragma once

namespace twinspot {

// Whether the device can reach the game's services right now.
class IReachability {
public:
    virtual ~IReachability() = default;
    virtual bool IsOnline() const = 0;
};

} // namespace twinspot
