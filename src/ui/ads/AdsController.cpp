/*
 * Handles one rewarded-video request at a time, started by the signal or by a direct call. After
 * the running and connection checks it hands the ad service callbacks for reward, failure and
 * close. The reward callback pays and opens the popup but leaves the request marked as running;
 * failure or close ends it. The callbacks reach the controller through a weak handle, so they do
 * nothing once it is destroyed.
 */
#include "ui/ads/AdsController.h"

#include "configs/RemoteConfigController.h"
#include "core/signals/SignalBus.h"
#include "economy/currencies/CurrencyConstants.h"
#include "economy/currencies/Currency.h"
#include "economy/currencies/CurrencyManager.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "platform/reachability/IReachability.h"
#include "services/ads/Advertisement.h"
#include "services/analytics/Analytic.h"
#include "ui/ads/AdsPopup.h"

namespace twinspot {
namespace {

constexpr const char* ADS_WATCHED = "ads-watched";

} // namespace

// The shared pointer holds the address of this object, not ownership of it. It exists so that
// callbacks can tell whether the controller is still there.
AdsController::AdsController(Dependencies dependencies)
    : _dependencies(dependencies), _alive(std::make_shared<AdsController*>(this)) {}

void AdsController::Initialize() {
    _requests = _dependencies.signalBus.Subscribe<RequestAdSignal>(this, &AdsController::OnRequestAd);
}

void AdsController::OnRequestAd(const RequestAdSignal&) { RequestAd(); }

// Without a configuration the reward is zero, and ReceiveReward then pays no coins.
std::int32_t AdsController::AdReward() const {
    return _dependencies.config != nullptr ? _dependencies.config->CommonConfig.adReward : 0;
}

void AdsController::RequestAd() {
    // A second request is dropped silently while a video is under way or its result is still on
    // screen.
    if (_running || _dependencies.popup.IsShown()) {
        return;
    }
    if (_dependencies.reachability != nullptr && !_dependencies.reachability->IsOnline()) {
        _dependencies.signalBus.Fire(ConnectionErrorSignal{});
        return;
    }
    // Set before the call below: if the service failed at once and called back from inside it,
    // setting the flag afterwards would undo FailReward's reset and block later requests.
    _running = true;
    const std::weak_ptr<AdsController*> alive = _alive;
    // Wraps a member function so that the handle is locked when the callback fires, not when it is
    // made. An expired handle makes the callback a no-op.
    auto call = [alive](void (AdsController::*step)()) {
        return [alive, step] {
            if (const auto self = alive.lock()) {
                ((*self)->*step)();
            }
        };
    };
    _dependencies.advertisement.ShowRewardedVideo(call(&AdsController::ReceiveReward), call(&AdsController::FailReward),
                                                  {}, call(&AdsController::OnCloseReward), "");
}

void AdsController::ReceiveReward() {
    // Sound is restored here as well as on close, so it does not wait for the close callback.
    _dependencies.advertisement.ChangeVolume(Advertisement::MAX_VOLUME);
    const std::int32_t reward = AdReward();
    Currency* coins =
        _dependencies.currencies != nullptr ? _dependencies.currencies->GetCurrency(CurrencyConstants::SOFT) : nullptr;
    if (coins != nullptr && reward > 0) {
        coins->Earn(static_cast<float>(reward));
    }
    Analytic::CurrencyEarn(reward, ADS_WATCHED, "");
    _dependencies.popup.ShowReward(reward);
}

void AdsController::FailReward() {
    // Failure clears the flag itself, so a new request does not depend on a close callback
    // following.
    _running = false;
    _dependencies.advertisement.ChangeVolume(Advertisement::MAX_VOLUME);
    _dependencies.popup.ShowNoVideo();
}

void AdsController::OnCloseReward() {
    _running = false;
    _dependencies.advertisement.ChangeVolume(Advertisement::MAX_VOLUME);
}

} // namespace twinspot
