#pragma once

namespace twinspot {

// The map and match music.
class IThemeMusic {
public:
    virtual ~IThemeMusic() = default;

    virtual void PlayMainTheme() = 0;
    virtual void PlayGameplayTheme() = 0;
    virtual void StopTheme() = 0;
};

} // namespace twinspot
