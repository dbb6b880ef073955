#pragma once

#include <memory>

namespace twinspot {

class AudioClip;

// One clip of a sound group with its playing volume (0 to 1); a disabled clip is never picked.
struct ClipData {
    std::shared_ptr<AudioClip> Clip;
    float Volume = 1.0f;
    bool IsDisabled = false;
};

} // namespace twinspot
