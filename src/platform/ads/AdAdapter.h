#pragma once

#include <functional>
#include <string>

namespace twinspot {

// What a rewarded video reports back, each at most once per show. success: the video was watched to
// the end and its reward is due; fail: no video could be shown; completion: after success or fail;
// videoStarted: the video is on screen; closed: the player left the video (after success, if earned).
struct RewardedVideoCallbacks {
    std::function<void()> success;
    std::function<void()> fail;
    std::function<void()> completion;
    std::function<void()> videoStarted;
    std::function<void()> closed;
};

// An ad network as the game's advertising facade drives it. Main thread only: an adapter whose network
// answers elsewhere brings the answer to the main thread before it calls back.
class AdAdapter {
public:
    virtual ~AdAdapter() = default;

    // Shows a rewarded video when one is loaded and returns true; otherwise runs fail then completion
    // and returns false.
    virtual bool ShowRewardedVideo(RewardedVideoCallbacks callbacks, const std::string& segment) = 0;
    // Starts the network and loads the first video; initCallback runs when the network is up.
    virtual void Initialize(std::function<void()> initCallback) = 0;
    // Whether a rewarded video is loaded and would be shown now.
    virtual bool IsRewardedVideoReady() const = 0;
};

} // namespace twinspot
