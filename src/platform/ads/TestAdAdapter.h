#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/AdAdapter.h"

namespace twinspot {

// What the test ad provider has to show: a video every time, none at all (no fill), or a video that
// fails to load.
enum class TestAdFill {
    Available,
    None,
    LoadFails
};

// "available", "none" or "fail"; nothing for any other text.
std::optional<TestAdFill> ParseTestAdFill(std::string_view text);

// Where the test provider plays its video: a full-screen window that tells the adapter when the video is
// on screen, counts down WatchSeconds and then tells it the video was watched to the end; closing it
// tells the adapter it was closed.
class ITestAdScreen {
public:
    virtual ~ITestAdScreen() = default;
    virtual void Present(float watchSeconds) = 0;
};

// The desktop build's ad network: a sponsored video that pays its reward only when watched to the end.
// One video is loaded at a time and a new one is loaded after each close; a video that failed to load
// is loaded again at the next request (which itself reports no video), so that a provider that comes
// back is used again.
class TestAdAdapter final : public AdAdapter {
public:
    static constexpr float DEFAULT_WATCH_SECONDS = 5.0f;

    explicit TestAdAdapter(TestAdFill fill, float watchSeconds = DEFAULT_WATCH_SECONDS);

    // The screen the videos play on; without one no video is ever ready.
    void SetScreen(ITestAdScreen* screen) { _screen = screen; }

    bool ShowRewardedVideo(RewardedVideoCallbacks callbacks, const std::string& segment) override;
    void Initialize(std::function<void()> initCallback) override;
    bool IsRewardedVideoReady() const override;

    // From the screen: the video is on screen (its first frame).
    void OnVideoStarted();
    // From the screen: the countdown reached its end, the reward is earned.
    void OnWatchedToEnd();
    // From the screen: the player closed the video. Delivers the reward when it was earned, then closed.
    void OnClosed();

private:
    void CreateAndLoad();

    TestAdFill _fill;
    float _watchSeconds;
    ITestAdScreen* _screen = nullptr;
    RewardedVideoCallbacks _callbacks;
    bool _loaded = false;
    bool _showing = false;
    bool _earned = false;
};

} // namespace twinspot
