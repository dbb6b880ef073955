#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/events/Connection.h"
#include "core/futures/IFuture.h"
#include "core/utils/Vector2.h"
#include "engine/behaviours/DisposableBehaviour.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Container;
class Currency;
class CurrencyManager;
class EnergyController;
class IReachability;
class Image;
class LevelController;
class Node;
class SignalBus;
class Text;
class UINotEnoughEnergy;
struct EnterGlobalMapSignal;
struct PlayButtonPressSignal;

// The map's heads-up view: the play button, the energy panel and the coin balance. Pressing play asks the
// level controller for the frontier level; the press comes back as PlayButtonPressSignal, which checks the
// connection and the energy (the not-enough-energy window offers a refill), flies the energy icon off the
// panel and then starts the level.
class UIHudView final : public ComponentOf<UIHudView, DisposableBehaviour> {
public:
    // The scene values.
    struct View {
        Ref<Node> energyPanelIcon;
        Ref<Node> flyingEnergy;
        Ref<Image> flyingEnergyImage;
        Ref<Text> coinsText;
        // Where the energy icon flies to and vanishes (the play button).
        Ref<Node> disappearEnergyTarget;
        float disappearEnergy = 0.35f;
        float energyMoving = 0.45f;
        float bounceScaleFactor = 1.3f;
        float bounceScaleTime = 0.2f;
        float wait = 0.1f;
        Vector2 offset{0.0f, -160.0f};
    };

    UIHudView() = default;

    void Configure(View view) { _view = std::move(view); }
    void Inject(Container& container);

    void Play();
    void PressAddCoinsButton();
    bool IsEnergyFlying() const { return _mainFuture != nullptr; }

    void Dispose() override;

protected:
    void Start() override;

private:
    void OnPlayButtonPress(const PlayButtonPressSignal& signal);
    void OnEnterGlobalMap(const EnterGlobalMapSignal& signal);
    void TryStart(std::optional<std::int32_t> level);
    void FlyEnergy(std::optional<std::int32_t> level);
    void FinishFlight(std::optional<std::int32_t> level);
    void ShowCoins(float amount);

    View _view;
    Fresh<std::shared_ptr<LevelController>> _levelController;
    Fresh<std::shared_ptr<EnergyController>> _energy;
    Fresh<std::shared_ptr<IReachability>> _reachability;
    Fresh<std::shared_ptr<CurrencyManager>> _currencies;
    Fresh<std::shared_ptr<SignalBus>> _signalBus;
    Fresh<Container*> _container;
    Fresh<Currency*> _coins;
    Fresh<Vector2> _startEnergyPos;
    Fresh<FuturePtr> _mainFuture;
    Fresh<ConnectionList> _signals;
    Fresh<Connection> _coinsUpdated;
};

} // namespace twinspot
