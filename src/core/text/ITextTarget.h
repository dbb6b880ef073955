#pragma once

#include <string_view>

namespace twinspot {

// Something that shows a line of text (the engine's text component implements it). The text futures
// write through it; the view passed to SetText is valid only during the call.
class ITextTarget {
public:
    virtual ~ITextTarget() = default;
    virtual void SetText(std::string_view text) = 0;
};

} // namespace twinspot
