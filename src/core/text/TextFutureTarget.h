#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>

#include "core/text/ITextTarget.h"

namespace twinspot {

// The text element a text future writes to, held weakly: a target destroyed while the future runs
// makes its ticks fail (the game loop logs them) and is skipped when the future ends.
class TextFutureTarget {
public:
    void Set(const std::shared_ptr<ITextTarget>& target) { _target = target; }
    void Reset() { _target.reset(); }

    // Raises std::logic_error when the target is gone.
    void Write(std::string_view text) const {
        const auto target = _target.lock();
        if (!target) {
            throw std::logic_error("text future: the text target was destroyed");
        }
        target->SetText(text);
    }

    void WriteIfAlive(std::string_view text) const {
        if (const auto target = _target.lock()) {
            target->SetText(text);
        }
    }

private:
    std::weak_ptr<ITextTarget> _target;
};

} // namespace twinspot
