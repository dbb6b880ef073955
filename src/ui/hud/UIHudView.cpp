#include "ui/hud/UIHudView.h"

#include "core/di/Container.h"
#include "core/flow/CompositeFuture.h"
#include "core/flow/FutureUtils.h"
#include "core/futures/FuturePool.h"
#include "core/signals/SignalBus.h"
#include "core/utils/Format.h"
#include "core/utils/MathUtils.h"
#include "economy/currencies/Currency.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/energy/EnergyController.h"
#include "engine/animation/AlphaEasingFuture.h"
#include "engine/animation/ScaleBounceTransformFuture.h"
#include "engine/animation/TranslatePositionEasingFuture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "platform/reachability/IReachability.h"
#include "progression/levels/LevelController.h"
#include "ui/results/UINotEnoughEnergy.h"

namespace twinspot {

void UIHudView::Inject(Container& container) {
    _container = &container;
    _levelController = container.Resolve<LevelController>();
    _energy = container.Resolve<EnergyController>();
    _reachability = container.TryResolve<IReachability>();
    _currencies = container.TryResolve<CurrencyManager>();
    _signalBus = container.Resolve<SignalBus>();
}

void UIHudView::Start() {
    if (_signalBus && _signals.Empty()) {
        _signals.Add(_signalBus->Subscribe<PlayButtonPressSignal>(this, &UIHudView::OnPlayButtonPress));
        _signals.Add(_signalBus->Subscribe<EnterGlobalMapSignal>(this, &UIHudView::OnEnterGlobalMap));
    }
    if (Node* flying = _view.flyingEnergy.Get()) {
        _startEnergyPos = Vector2{flying->Position().x, flying->Position().y};
        flying->SetActive(false);
    }
    if (_currencies != nullptr) {
        _coins = _currencies->GetCurrency("Soft");
    }
    if (_coins != nullptr) {
        _coinsUpdated = _coins->Updated.Add(this, &UIHudView::ShowCoins);
        ShowCoins(0.0f);
    }
}

void UIHudView::Play() {
    if (_levelController) {
        _levelController->OpenLastPlayView();
    }
}

void UIHudView::PressAddCoinsButton() {
    if (_signalBus) {
        _signalBus->Fire(OpenBankSignal{});
    }
}

void UIHudView::OnEnterGlobalMap(const EnterGlobalMapSignal&) {
    ShowCoins(0.0f);
}

void UIHudView::OnPlayButtonPress(const PlayButtonPressSignal& signal) {
    if (IsEnergyFlying()) {
        return;
    }
    TryStart(signal.levelNumber);
}

void UIHudView::TryStart(std::optional<std::int32_t> level) {
    if (_reachability && !_reachability->IsOnline()) {
        _signalBus->Fire(ConnectionErrorSignal{});
        return;
    }
    if (!_energy->IsEnergyEnough()) {
        if (auto window = _container != nullptr ? _container->TryResolve<UINotEnoughEnergy>() : nullptr) {
            window->Show([this, level] { TryStart(level); });
        }
        return;
    }
    FlyEnergy(level);
}

void UIHudView::FlyEnergy(std::optional<std::int32_t> level) {
    Node* flying = _view.flyingEnergy.Get();
    Node* panelIcon = _view.energyPanelIcon.Get();
    if (flying == nullptr || panelIcon == nullptr) {
        FinishFlight(level);
        return;
    }
    flying->SetActive(true);
    const Vector3 from3 = panelIcon->Position();
    const Vector2 from{from3.x, from3.y};
    Node* target = _view.disappearEnergyTarget.Get();
    const Vector3 to3 = target != nullptr ? target->Position() : from3;
    auto move = FuturePool::Take<TranslatePositionEasingFuture>();
    move->Initialize(flying, from, Vector2{to3.x, to3.y}, EasingFunction::Ease::Linear,
                     MathUtils::GetBezierMovementFunction(_view.offset), _view.energyMoving);
    std::vector<FuturePtr> parts{move};
    if (Image* image = _view.flyingEnergyImage.Get()) {
        auto fade = FuturePool::Take<ImageAlphaEasingFuture>();
        fade->Initialize(image, 1.0f, 0.0f, _view.disappearEnergy);
        parts.push_back(fade);
    }
    auto bounce = FuturePool::Take<ScaleBounceTransformFuture>();
    bounce->Initialize(flying, Vector3{_view.bounceScaleFactor, _view.bounceScaleFactor, 1.0f}, _view.bounceScaleTime);
    parts.push_back(bounce);
    _mainFuture = FutureUtils::SequenceFuture(
        {std::make_shared<CompositeFuture>(parts), FutureUtils::Wait(_view.wait, false)});
    _mainFuture->AddListener([this, level](IFuture&) { FinishFlight(level); });
    _mainFuture->Run();
}

void UIHudView::FinishFlight(std::optional<std::int32_t> level) {
    _mainFuture.reset();
    if (Node* flying = _view.flyingEnergy.Get()) {
        flying->SetActive(false);
        flying->SetPosition(Vector3{_startEnergyPos.x, _startEnergyPos.y, 0.0f});
        flying->SetLocalScale(1.0f);
    }
    if (Image* image = _view.flyingEnergyImage.Get()) {
        image->SetAlpha(1.0f);
    }
    if (level) {
        _levelController->OpenPlayView(*level);
    } else {
        _signalBus->Fire(StartGamePlaySignal{});
    }
}

void UIHudView::ShowCoins(float) {
    if (Text* text = _view.coinsText.Get(); text != nullptr && _coins != nullptr) {
        text->SetText(Format::NumberWithSpace(static_cast<std::int64_t>(_coins->Amount())));
    }
}

void UIHudView::Dispose() {
    if (IsDisposed()) {
        return;
    }
    if (_mainFuture) {
        _mainFuture->Cancel();
        _mainFuture.reset();
    }
    _signals.Clear();
    _coinsUpdated.Disconnect();
    _coins = nullptr;
    DisposableBehaviour::Dispose();
}

} // namespace twinspot
