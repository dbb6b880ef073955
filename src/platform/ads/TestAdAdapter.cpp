/*
 * Acts out an ad network with three flags: loading sets _loaded, showing trades it for _showing,
 * and _earned notes that the video ran to its end. A show stores the caller's callbacks and hands
 * over to the screen, which then reports started, watched and closed. Reports that arrive while
 * nothing is showing are ignored. The close ends the show, pays the reward if it was earned and
 * loads the next video.
 */
#include "platform/ads/TestAdAdapter.h"

#include <utility>

#include "core/log/Log.h"

namespace twinspot {
namespace {

constexpr const char* LOG_TAG = "TestAdAdapter";

void Run(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}

} // namespace

std::optional<TestAdFill> ParseTestAdFill(std::string_view text) {
    if (text == "available") {
        return TestAdFill::Available;
    }
    if (text == "none") {
        return TestAdFill::None;
    }
    if (text == "fail") {
        return TestAdFill::LoadFails;
    }
    return std::nullopt;
}

TestAdAdapter::TestAdAdapter(TestAdFill fill, float watchSeconds) : _fill(fill), _watchSeconds(watchSeconds) {}

void TestAdAdapter::Initialize(std::function<void()> initCallback) {
    CreateAndLoad();
    Run(initCallback);
}

void TestAdAdapter::CreateAndLoad() {
    Log::Info(LOG_TAG, "Try to load rewarded ad");
    switch (_fill) {
    case TestAdFill::Available:
        _loaded = true;
        return;
    case TestAdFill::None:
        _loaded = false;
        Log::Info(LOG_TAG, "No rewarded ad to load");
        return;
    case TestAdFill::LoadFails:
        _loaded = false;
        Log::Error(LOG_TAG, "Failed to load: the test provider refused the request");
        return;
    }
}

bool TestAdAdapter::IsRewardedVideoReady() const { return _loaded && !_showing && _screen != nullptr; }

bool TestAdAdapter::ShowRewardedVideo(RewardedVideoCallbacks callbacks, const std::string&) {
    if (!IsRewardedVideoReady()) {
        Log::Info(LOG_TAG, "Rewarded is not ready");
        // During a show a second request only fails; loading here would mark a new video as loaded
        // while the first still plays.
        if (!_showing) {
            CreateAndLoad();
        }
        Run(callbacks.fail);
        Run(callbacks.completion);
        return false;
    }
    _callbacks = std::move(callbacks);
    _showing = true;
    _earned = false;
    _loaded = false;
    // The state is set first, so a screen that reports from inside Present already finds the show
    // under way.
    _screen->Present(_watchSeconds);
    Log::Info(LOG_TAG, "Rewarded is ready");
    return true;
}

void TestAdAdapter::OnVideoStarted() {
    if (_showing) {
        // Emptied before it runs, so a repeated report calls nothing.
        Run(std::exchange(_callbacks.videoStarted, {}));
    }
}

void TestAdAdapter::OnWatchedToEnd() {
    if (_showing) {
        Log::Info(LOG_TAG, "Handled earn reward");
        _earned = true;
    }
}

void TestAdAdapter::OnClosed() {
    if (!_showing) {
        return;
    }
    Log::Info(LOG_TAG, "Handled close reward");
    _showing = false;
    auto callbacks = std::exchange(_callbacks, {});
    // A video left early runs neither success nor completion, only closed.
    if (std::exchange(_earned, false)) {
        Run(callbacks.success);
        Run(callbacks.completion);
    }
    // Loaded before closed runs, so that callback can show another video at once.
    CreateAndLoad();
    Run(callbacks.closed);
}

} // namespace twinspot
