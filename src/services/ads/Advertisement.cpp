/*
 * Stands between the game and the ad adapter: it decides whether a rewarded video may be shown,
 * reports what the adapter did to analytics and passes the outcome to the caller's callbacks.
 * Consent is checked first, then the switch that grants the reward without a video, and only then
 * is the adapter asked. Initialize starts the adapter and reads the stored purchase flag, so it
 * has to come before the rest.
 */
#include "services/ads/Advertisement.h"

#include <memory>
#include <utility>

#include "core/log/Log.h"
#include "engine/audio/AudioMixer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/ads/AdAdapter.h"
#include "platform/consent/IConsentService.h"
#include "platform/reachability/IReachability.h"
#include "services/analytics/Analytic.h"

namespace twinspot {
namespace {

void Run(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}

} // namespace

Advertisement::Advertisement(Dependencies dependencies) : _dependencies(dependencies) {}

void Advertisement::Initialize() {
    _dependencies.adapter.Initialize({});
    _isAdsBought = _dependencies.prefs.GetInt(ADS_BOUGHT_KEY, 0) != 0;
}

bool Advertisement::IsRewardedVideoReady() const {
    // With ads disabled a reward is ready at once, as ShowRewardedVideo then grants it without a
    // video. Missing consent still makes this false.
    return ConsentAllowsAds() && (_isAdsDisabled || _dependencies.adapter.IsRewardedVideoReady());
}

bool Advertisement::ConsentAllowsAds() const {
    // Having no consent service counts as consent; in the same way Connection takes a missing
    // reachability service for online.
    return _dependencies.consent == nullptr || _dependencies.consent->IsConsentGiven();
}

bool Advertisement::Connection() const {
    return _dependencies.reachability == nullptr || _dependencies.reachability->IsOnline();
}

void Advertisement::ShowRewardedVideo(std::function<void()> success, std::function<void()> fail,
                                      std::function<void()> completion, std::function<void()> closed,
                                      const std::string& placement) {
    if (!ConsentAllowsAds()) {
        Log::Warning("Advertisement", "no ad before the player's privacy consent");
        Run(fail);
        Run(completion);
        return;
    }
    if (_isAdsDisabled) {
        Run(success);
        Run(completion);
        return;
    }
    RewardedVideoCallbacks callbacks;
    callbacks.videoStarted = [this, placement] {
        ChangeVolume(LOW_VOLUME);
        Analytic::VideoAdsStarted(REWARDED, placement, "start", Connection());
    };
    callbacks.success = [this, placement, success = std::move(success)] {
        Analytic::VideoAdsWatch(REWARDED, placement, "watched", Connection());
        Run(success);
    };
    // A refusal is reported, and the caller's fail and completion run once, below: the adapter's own
    // refusal callbacks are not passed on.
    const auto shown = std::make_shared<bool>(false);
    // The flag is still false during a refused attempt, which keeps completion from running twice.
    // It is shared because the callback can outlive this call, and completion is copied, not
    // moved, because the refusal path below needs it too.
    callbacks.completion = [shown, completion] {
        if (*shown) {
            Run(completion);
        }
    };
    callbacks.closed = std::move(closed);
    *shown = _dependencies.adapter.ShowRewardedVideo(std::move(callbacks), placement);
    if (*shown) {
        Analytic::VideoAdsAvailable(REWARDED, placement, "success", Connection());
        return;
    }
    Analytic::VideoAdsAvailable(REWARDED, placement, "not_available", Connection());
    Log::Error("Advertisement", "Cant show rewarded ad");
    Run(fail);
    Run(completion);
}

void Advertisement::SwitchOffAdvertisement() {
    // The flag and the stored value change together, so Initialize restores the same state next
    // time. Rewarded videos depend on _isAdsDisabled and are not affected by a purchase.
    _isAdsBought = true;
    _dependencies.prefs.SetInt(ADS_BOUGHT_KEY, 1);
}

void Advertisement::SwitchOnAdvertisement() {
    _isAdsBought = false;
    _dependencies.prefs.SetInt(ADS_BOUGHT_KEY, 0);
}

void Advertisement::ChangeVolume(float value) {
    // The mixer is held weakly; once it is gone the change is skipped.
    if (const auto mixer = _mainMixer.lock()) {
        mixer->SetFloat(VOLUME_PARAMETER, value);
    }
}

} // namespace twinspot
