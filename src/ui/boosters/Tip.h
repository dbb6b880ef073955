#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/events/Connection.h"
#include "configs/ConfigRecords.h"
#include "core/events/Event.h"
#include "engine/behaviours/DisposableBehaviour.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace twinspot {

class Container;
class Currency;
class CurrencyManager;
class GameplayManager;
class ISoundEffects;
class RemoteConfigController;
class SignalBus;
struct GamePlayStartedSignal;

// A booster button: a use costs one unit of the booster's own currency; with none held, one use can be
// bought with coins at the price of the configured in-game offer. A booster without an in-game offer
// shows no price and cannot be bought. The button refreshes its look whenever its currency changes and
// at the start of every picture (the lock level depends on the match's level).
class Tip : public DisposableBehaviour {
public:
    static constexpr const char* SOUND = "booster";
    static constexpr const char* ANALYTICS_ITEM_TYPE = "booster-bought";

    struct Services {
        CurrencyManager* currencyManager = nullptr;
        ISoundEffects* audioManager = nullptr;
        const RemoteConfigController* configController = nullptr;
        SignalBus* signalBus = nullptr;
        GameplayManager* gameplayManager = nullptr;
        // The level controller's last level number, for the purchase report (0 without one).
        std::function<std::int32_t()> lastLevelNumber;
    };

    Tip() = default;

    void Inject(Container& container);
    void SetServices(Services services);
    void SetCurrencyId(std::string currencyId) { _currencyId = std::move(currencyId); }
    void SetAmountText(Text* text) { _amountText = text; }
    void SetCoinAmount(Text* text) { _coinAmount = text; }
    void SetPlusGroup(Node* group) { _plusGroup = group; }
    void SetAmountGroup(Node* group) { _amountGroup = group; }
    void SetCanvasGroup(CanvasGroup* group) { _canvasGroup = group; }
    const std::string& CurrencyId() const { return _currencyId; }

    // Looks up the currencies and subscribes to the booster's currency and to the start of pictures;
    // once (Start does it for a button nobody initialised).
    void Initialize();

    virtual bool IsLocked() const { return false; }
    // The button's click.
    void OnButtonClick() { TryUseTip(); }
    // Uses one held; with none, buys one for the in-game price, or opens the booster's shop when coins are
    // short.
    bool TryUseTip();
    // Buys one use for price coins and uses it at once; the coin shop opens when coins are short.
    bool BuyTip(float price);
    void UpdateVisual();
    virtual void EnableGroup(bool isEnough);

    // The offer that prices a coin purchase, when the configuration has one.
    const std::optional<BoostOffer>& InGameOffer() const { return _inGameOffer; }
    float HeldAmount() const;

    void Dispose() override;

protected:
    // Shows the booster's effect; true when it was shown.
    virtual bool TryActivate() = 0;
    // Called on every GamePlayStartedSignal after the look is refreshed.
    virtual void OnGamePlayStarted() {}
    // Subscriptions of a subclass, made once by Initialize and handed to Hold: they end with Dispose.
    virtual void Subscribe() {}
    // What else a subclass ends when an initialized button is disposed.
    virtual void OnDispose() {}
    void Hold(Connection connection) { _connections.Add(std::move(connection)); }

    void Start() override;

    // The match's level number (0 without a match).
    std::int32_t LevelNumber() const;
    const Services& GetServices() const { return _services; }
    SignalBus* Bus() const { return _services.signalBus; }
    void PlaySound() const;
    void ShowGroups(bool plus, bool amount);

private:
    void RefreshOffer();
    void OnCurrencyUpdated(float difference);
    void OnGamePlayStartedSignal(const GamePlayStartedSignal& signal);

    std::string _currencyId;
    Ref<Text> _amountText;
    Ref<Text> _coinAmount;
    Ref<Node> _plusGroup;
    Ref<Node> _amountGroup;
    Ref<CanvasGroup> _canvasGroup;
    Services _services;
    Fresh<Currency*> _coinsCurrency;
    Fresh<Currency*> _currency;
    Fresh<std::optional<BoostOffer>> _inGameOffer;
    Fresh<ConnectionList> _connections;
    Fresh<bool> _initialized;
};

} // namespace twinspot
