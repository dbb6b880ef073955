#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/events/Connection.h"
#include "core/futures/IFuture.h"
#include "core/utils/Vector2.h"
#include "engine/math/Color.h"
#include "engine/behaviours/DisposableBehaviour.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Advertisement;
class Container;
class Currency;
class CurrencyManager;
class EnergyController;
class IReachability;
class Image;
class LevelController;
class Node;
class PlayerProfile;
class RemoteConfigController;
class SignalBus;
class Text;
class UINotEnoughEnergy;
struct EnterGlobalMapSignal;
struct PlayButtonPressSignal;

// The map's heads-up view: the play button, the energy panel with its add-energy button, the coin balance
// with its add-coins button, the settings, tournament and advertisement buttons. Pressing play asks the
// level controller for the frontier level; the press comes back as PlayButtonPressSignal, which checks the
// connection and the energy (the not-enough-energy window offers a refill), flies the energy icon off the
// panel and then starts the level.
//
// The other buttons only send their signal; the window that answers it lives elsewhere. A button is shown
// only while its signal has a receiver, so that a window not built yet never leaves a button that does
// nothing; the tournament button also waits until the player has passed the first levels. The buttons
// are checked in the first frame after the view starts or is shown again, and on EnterGlobalMapSignal.
//
// The advertisement button shows whether a video is ready, checked every frame while it is shown: when
// one is, the coins it earns; when none is, a dimmed icon and a "no video" label. Pressed without a
// video it still asks, which tries to load one and answers with the no-video message.
class UIHudView final : public ComponentOf<UIHudView, DisposableBehaviour> {
public:
    // The scene values.
    struct View {
        Ref<Node> energyPanelIcon;
        Ref<Node> flyingEnergy;
        Ref<Image> flyingEnergyImage;
        Ref<Text> coinsText;
        Ref<Node> addEnergyButton;
        Ref<Node> addCoinsButton;
        Ref<Node> settingsButton;
        Ref<Node> tournamentButton;
        Ref<Node> adsButton;
        // The coins one advertisement earns, from the configuration.
        Ref<Text> adRewardText;
        // The advertisement button's icon, its reward (shown while a video is ready) and its no-video
        // label (shown while none is).
        Ref<Image> adsIcon;
        Ref<Node> adsReward;
        Ref<Node> adsNoVideo;
        // Where the energy icon flies to and vanishes (the play button).
        Ref<Node> disappearEnergyTarget;
        float disappearEnergy = 0.35f;
        float energyMoving = 0.45f;
        float bounceScaleFactor = 1.3f;
        float bounceScaleTime = 0.2f;
        float wait = 0.1f;
        Vector2 offset{0.0f, -160.0f};
    };

    // The advertisement icon's colour while no video is ready.
    static constexpr Color NO_VIDEO_TINT{0.55f, 0.55f, 0.55f, 0.7f};

    // The tournament button shows once the progress record's lastLevelId passes this.
    static constexpr std::int32_t TOURNAMENT_MIN_LAST_LEVEL = 3;

    UIHudView() = default;

    void Configure(View view) { _view = std::move(view); }
    void Inject(Container& container);

    void Play();
    void PressOpenSettings();
    void PressAddEnergyButton();
    void PressAddCoinsButton();
    void OnTournamentButtonPressed();
    void OnAdsButtonPressed();
    bool IsEnergyFlying() const { return _mainFuture != nullptr; }

    // Shows each button whose signal has a receiver (the tournament button only past the first levels)
    // and hides the others.
    void RefreshButtons();
    // Gives the advertisement button the look of the video's availability when it changed.
    void ShowAdsAvailability();

    void Dispose() override;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void OnPlayButtonPress(const PlayButtonPressSignal& signal);
    void OnEnterGlobalMap(const EnterGlobalMapSignal& signal);
    void TryStart(std::optional<std::int32_t> level);
    void FlyEnergy(std::optional<std::int32_t> level);
    void FinishFlight(std::optional<std::int32_t> level);
    void ShowCoins(float amount);
    bool IsTournamentUnlocked() const;
    template <class Signal>
    bool HasReceiver() const;
    template <class Signal>
    void Send() const;

    View _view;
    Fresh<std::shared_ptr<LevelController>> _levelController;
    Fresh<std::shared_ptr<EnergyController>> _energy;
    Fresh<std::shared_ptr<IReachability>> _reachability;
    Fresh<std::shared_ptr<CurrencyManager>> _currencies;
    Fresh<std::shared_ptr<SignalBus>> _signalBus;
    Fresh<std::shared_ptr<PlayerProfile>> _profile;
    Fresh<std::shared_ptr<RemoteConfigController>> _config;
    Fresh<std::shared_ptr<Advertisement>> _advertisement;
    Fresh<bool> _adsLookShown;
    Fresh<bool> _adsReadyShown;
    Fresh<bool> _adRewardWritten;
    Fresh<bool> _refreshPending;
    Fresh<Container*> _container;
    Fresh<Currency*> _coins;
    Fresh<Vector2> _startEnergyPos;
    Fresh<FuturePtr> _mainFuture;
    Fresh<ConnectionList> _signals;
    Fresh<Connection> _coinsUpdated;
    // The coin counter's size as built, kept while long balances shrink it to stay on one line.
    Fresh<float> _coinsFontSize;
};

} // namespace twinspot
