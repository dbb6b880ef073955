#pragma once

#include <string_view>

namespace twinspot {

// Short named sounds of the match ("error", "win", "diff-found"); an unknown name plays nothing.
class ISoundEffects {
public:
    virtual ~ISoundEffects() = default;

    virtual void PlayOnce(std::string_view id) = 0;
};

} // namespace twinspot
