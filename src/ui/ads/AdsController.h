#pragma once

#include <cstdint>
#include <memory>

#include "core/events/Connection.h"

namespace twinspot {

class AdsPopup;
class Advertisement;
class Container;
class CurrencyManager;
class IReachability;
class RemoteConfigController;
class SignalBus;
struct RequestAdSignal;

// The map's rewarded-video flow: on the player's request, offline raises the connection error; online
// asks for a video. One watched to the end pays the configured coins at once (reported as earned from
// "ads-watched") and the popup shows them; no video shows the popup's message; a video closed early
// pays nothing. The game's sound comes back however the video ends.
class AdsController {
public:
    struct Dependencies {
        Advertisement& advertisement;
        AdsPopup& popup;
        SignalBus& signalBus;
        CurrencyManager* currencies = nullptr;
        const RemoteConfigController* config = nullptr;
        const IReachability* reachability = nullptr;
    };

    explicit AdsController(Dependencies dependencies);
    AdsController(const AdsController&) = delete;
    AdsController& operator=(const AdsController&) = delete;

    // Listens to RequestAdSignal, which tells the advertisement buttons that ads can be asked for.
    void Initialize();
    void RequestAd();

private:
    std::int32_t AdReward() const;
    void OnRequestAd(const RequestAdSignal& signal);
    void ReceiveReward();
    void FailReward();
    void OnCloseReward();

    Dependencies _dependencies;
    Connection _requests;
    bool _running = false;
    // Callbacks of a running request hold this; a controller gone before the video ends hears nothing.
    std::shared_ptr<AdsController*> _alive;
};

} // namespace twinspot
