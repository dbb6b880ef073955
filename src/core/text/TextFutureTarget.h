#pragma once

#include "core/text/ITextTarget.h"

#include <memory>
#include <string>
#include <string_view>

namespace twinspot {

// The text element a text future writes to, held weakly: a target destroyed while the future runs
// makes its ticks fail with std::logic_error (the game loop logs them) and is skipped when the future
// ends. Numbers are formatted into a buffer that is reused, so writing allocates nothing in steady use.
class TextFutureTarget {
public:
    void Set(const std::shared_ptr<ITextTarget>& target) { _target = target; }
    void Reset() { _target.reset(); }

    // The prefix, then the number with at least minDigits digits (zeros in front); raises
    // std::logic_error when the target is gone.
    void WriteNumber(long long value, std::string_view prefix = {}, int minDigits = 1);
    // The plain number, unless the target is gone.
    void WriteNumberIfAlive(long long value);

private:
    void Compose(long long value, std::string_view prefix, int minDigits);

    std::weak_ptr<ITextTarget> _target;
    std::string _line;
};

} // namespace twinspot
