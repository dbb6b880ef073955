#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/events/Connection.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "ui/windows/WindowBase.h"

namespace twinspot {

class IAimPurchase;
class IFuture;
class ITimer;
class Image;
class MissClickManager;
class Node;
class RemoteConfigController;
class StyledTextLocalizationComponentWithParameters;
class Text;
struct GameFinishedSignal;
struct OpenMissClickWindowSignal;
struct OpenNoTriesWindowSignal;
struct RoundSwitchedSignal;
struct UsedAimTipSignal;

// The miss-click window: the penalty panel (penalties left before a block, a countdown, buy an aim to end
// it), the no-tries panel of a blocked match (buy an aim or give up) and the confirmation of giving up. At
// most one panel of each kind shows.
class UIMissClicksWindow final : public ComponentOf<UIMissClicksWindow, WindowBase> {
public:
    struct Elements {
        Node* missClicksPanel = nullptr;
        Node* noTriesPanel = nullptr;
        Node* giveUpPanel = nullptr;
        Image* backdrop = nullptr;
        // "Penalties left before a block: {0}".
        StyledTextLocalizationComponentWithParameters* penaltiesLeft = nullptr;
        Text* timerCounterText = nullptr;
        Text* coinsMissClickPrice = nullptr;
        Text* coinsNoTryPrice = nullptr;
    };

    UIMissClicksWindow() = default;
    ~UIMissClicksWindow() override;

    void SetElements(const Elements& elements);
    void SetTiming(float maxAlpha, float appearTime, float disappearTime);
    void Inject(Container& container);

    // Takes the aim booster and the miss-click manager, subscribes and marks both panels closed.
    void Initialize();
    // Closes all, then unsubscribes.
    void Dispose();

    // Buy an aim to end the penalty (miss-click panel) or the block (no-tries panel).
    void AimMissClick();
    void AimNoTryClick();
    // Asks to confirm giving up a blocked match; the confirmation gives it up or goes back to the block.
    void CloseNoTriesClick();
    void ConfirmGiveUpClick();
    void CancelGiveUpClick();

    bool MissClickIsOpened() const { return _missClickIsOpened; }
    bool NoTriesIsOpened() const { return _noTriesIsOpened; }
    bool GiveUpIsOpened() const { return _giveUpIsOpened; }

    // A price in the form "0.##": at most two decimals, no trailing zeros.
    static std::string FormatPrice(float price);

protected:
    void OnDestroy() override;

private:
    void OnOpenMissClick(const OpenMissClickWindowSignal& signal);
    void OnOpenNoTries(const OpenNoTriesWindowSignal&);
    void OnCloseAll(const GameFinishedSignal&) { CloseAll(); }
    void OnRoundSwitched(const RoundSwitchedSignal&) { CloseAll(); }
    void OnUsedAimTip(const UsedAimTipSignal&);
    // Shows a panel over the blocking backdrop, stops the match's taps and writes the no-try price.
    Node* ShowPanel(Node* panel);
    void CloseMissClick();
    void CloseNoTries(std::function<void()> after = {});
    // Swaps the no-tries panel and the give-up confirmation, the block staying in front of the match.
    void SwapBlockPanels(Node* from, Node* to);
    void CloseAll();
    void BuyAim(float price);
    // Scales a panel and fades the backdrop; `after` runs when it ends.
    std::shared_ptr<IFuture> Animate(Node* panel, float scale, float alpha, float time, std::function<void()> after);
    void SetIgnoreClicks(bool ignore);
    float Price(bool missClick) const;
    void StopCounter();
    // The backdrop takes the taps meant for what lies behind the window while a panel is open.
    void BlockBehind(bool block);

    float _maxAlpha = 0.7f;
    float _appearTime = 0.25f;
    float _disappearTime = 0.2f;
    Ref<Node> _backgroundMissClicksRect;
    Ref<Node> _backgroundNoTriesRect;
    Ref<Node> _giveUpRect;
    Ref<Image> _image;
    Ref<StyledTextLocalizationComponentWithParameters> _penaltiesLeft;
    Ref<Text> _timerCounterText;
    Ref<Text> _coinsMissClickPrice;
    Ref<Text> _coinsNoTryPrice;
    Fresh<Container*> _container;
    Fresh<IAimPurchase*> _uiMissClickTip;
    Fresh<MissClickManager*> _missClickManager;
    Fresh<const RemoteConfigController*> _configController;
    Fresh<std::shared_ptr<IFuture>> _missClickWindowFuture;
    Fresh<std::shared_ptr<IFuture>> _counterTextFuture;
    Fresh<std::shared_ptr<IFuture>> _noTriesWindowFuture;
    Fresh<std::shared_ptr<ITimer>> _currentTimer;
    Fresh<bool> _missClickIsOpened;
    Fresh<bool> _noTriesIsOpened;
    Fresh<bool> _giveUpIsOpened;
    Fresh<ConnectionList> _connections;
};

} // namespace twinspot
