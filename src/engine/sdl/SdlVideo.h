#pragma once

#include <string>

namespace twinspot {

// Holds SDL's video and events subsystems for its lifetime.
class SdlVideo {
public:
    SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    ~SdlVideo();

    bool Ok() const { return _ok; }
    const std::string& Error() const { return _error; }
    // The video driver SDL chose ("x11", "wayland", ... or "offscreen" when there is no display).
    std::string DriverName() const;

private:
    bool _ok = false;
    std::string _error;
};

} // namespace twinspot
