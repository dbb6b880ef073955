#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace twinspot {

class AudioSource;
struct ClipData;

// A looping audio source for a theme, on the audio manager's node.
class MainThemeController final : public ComponentOf<MainThemeController> {
public:
    // Takes the node's audio source (adding one when there is none) and makes it loop.
    void Setup();
    void Play(const ClipData& data);
    void Stop();
    AudioSource* Source() const { return _source.Get(); }

private:
    Ref<AudioSource> _source;
};

} // namespace twinspot
