#pragma once

#include <memory>

#include "gameplay/states/screens/IOpenWindows.h"

namespace twinspot {

class Container;
class WindowsStack;

// Whether a modal window stands in front of the match, from the windows stack. The booster shop does
// not exist in this build, so only the stack's windows count.
class OpenWindows final : public IOpenWindows {
public:
    void Inject(Container& container);
    bool AnyWindowOpen() const override;

private:
    std::shared_ptr<WindowsStack> _windows;
};

} // namespace twinspot
