/*
 * Takes a booster button from the tap to the payment. Services must be set before Initialize,
 * which runs its work once and looks up both currencies through them. A tap reaches TryUseTip,
 * which spends a held unit or, with none, refreshes the offer and goes on to BuyTip or to a shop
 * signal. Both paying paths call the subclass's TryActivate first and charge only when it returns
 * true. Currency changes and picture starts lead back to UpdateVisual.
 */
#include "ui/boosters/Tip.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/utils/Format.h"
#include "economy/currencies/CurrencyConstants.h"
#include "economy/currencies/CurrencyManager.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/states/screens/ILevelFlow.h"
#include "gameplay/states/screens/ISoundEffects.h"
#include "services/analytics/Analytic.h"

namespace twinspot {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 127 have where char is signed.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// An unset group is skipped, so a button may lack either look.
void SetShown(const Ref<Node>& node, bool shown) {
    if (Node* target = node.Get()) {
        target->SetActive(shown);
    }
}

} // namespace

void Tip::Inject(Container& container) {
    Services services;
    services.currencyManager = container.TryResolve<CurrencyManager>().get();
    services.audioManager = container.TryResolve<ISoundEffects>().get();
    services.configController = container.TryResolve<RemoteConfigController>().get();
    services.signalBus = container.TryResolve<SignalBus>().get();
    services.gameplayManager = container.TryResolve<GameplayManager>().get();
    if (auto levels = container.TryResolve<ILevelFlow>()) {
        // A weak pointer keeps this stored callback from prolonging the level flow's life; once
        // that is gone the report gets 0.
        services.lastLevelNumber = [weak = std::weak_ptr<ILevelFlow>(levels)] {
            const auto live = weak.lock();
            return live ? live->LastLevelNum() : 0;
        };
    }
    SetServices(std::move(services));
}

void Tip::SetServices(Services services) { _services = std::move(services); }

void Tip::Start() { Initialize(); }

void Tip::Initialize() {
    // A second pass would subscribe again and refresh the look twice for each change.
    if (_initialized) {
        return;
    }
    _initialized = true;
    if (CurrencyManager* currencies = _services.currencyManager) {
        _coinsCurrency = currencies->GetCurrency(CurrencyConstants::SOFT);
        _currency = currencies->GetCurrency(_currencyId);
    }
    if (_currency != nullptr) {
        Hold(_currency->Updated.Add(this, &Tip::OnCurrencyUpdated));
    }
    if (_services.signalBus != nullptr) {
        Hold(_services.signalBus->Subscribe<GamePlayStartedSignal>(this, &Tip::OnGamePlayStartedSignal));
    }
    Subscribe();
    UpdateVisual();
}

void Tip::Dispose() {
    if (IsDisposed()) {
        return;
    }
    // The connections go first, so that no signal reaches the button while a subclass is cleaning
    // up.
    _connections.Clear();
    // Without Initialize the subclass never ran Subscribe, so its OnDispose is skipped.
    if (_initialized) {
        OnDispose();
    }
    DisposableBehaviour::Dispose();
}

std::int32_t Tip::LevelNumber() const {
    return _services.gameplayManager != nullptr ? _services.gameplayManager->LevelNumber() : 0;
}

float Tip::HeldAmount() const { return _currency != nullptr ? _currency->Amount() : 0.0f; }

void Tip::PlaySound() const {
    if (_services.audioManager != nullptr) {
        _services.audioManager->PlayOnce(SOUND);
    }
}

bool Tip::TryUseTip() {
    if (IsLocked() || _currency == nullptr) {
        return false;
    }
    if (_currency->IsEnough(1.0f)) {
        // The effect comes before the payment: when it is refused, the held unit stays.
        if (!TryActivate()) {
            return false;
        }
        PlaySound();
        _currency->Spend(1.0f);
        return true;
    }
    RefreshOffer();
    // Without an in-game offer (no price for one use) or with coins short for it: the booster's own shop,
    // with its packs, or its word that there is nothing to buy, and the way to the coin shop.
    const bool priced = _inGameOffer.has_value();
    // With a price but no coin currency this test is false, and BuyTip then stops without
    // charging.
    if (!priced || (_coinsCurrency != nullptr && !_coinsCurrency->IsEnough(_inGameOffer->price))) {
        if (_services.signalBus != nullptr) {
            _services.signalBus->Fire(OpenBoosterShopSignal{_currency->Type(), nullptr});
        }
        return false;
    }
    BuyTip(_inGameOffer->price);
    return false;
}

bool Tip::BuyTip(float price) {
    if (_coinsCurrency == nullptr) {
        return false;
    }
    // TryUseTip has already compared coins and price, so this branch serves direct callers of
    // BuyTip.
    if (!_coinsCurrency->IsEnough(price)) {
        if (_services.signalBus != nullptr) {
            _services.signalBus->Fire(OpenBankSignal{});
        }
        return false;
    }
    if (!TryActivate()) {
        return false;
    }
    _coinsCurrency->Spend(price);
    PlaySound();
    const std::int32_t count = _inGameOffer ? _inGameOffer->count : 0;
    const std::string name = _currency != nullptr ? _currency->Type() : _currencyId;
    // The report takes whole coins, rounded to the nearest: a price of 99.5 is spent as 99.5 but
    // reported as 100.
    Analytic::CurrencySpend(static_cast<std::int64_t>(std::lround(price)), ANALYTICS_ITEM_TYPE,
                            "Name: " + name + " amount: " + std::to_string(count),
                            _services.lastLevelNumber ? _services.lastLevelNumber() : 0);
    return true;
}

void Tip::RefreshOffer() {
    // Without a configuration the offer found earlier stays in place, as it does below for a type
    // that is not listed. Only a listed type without an in-game entry clears it.
    if (_services.configController == nullptr) {
        return;
    }
    // Offers are looked up in lower case, so a currency type's capitals do not matter.
    const std::string type = Lower(_currency != nullptr ? _currency->Type() : _currencyId);
    const auto& offers = _services.configController->BoostOffers;
    const auto list = offers.find(type);
    if (list == offers.end()) {
        Log::Error("Tip", "Can't open shop for " + type);
        return;
    }
    const auto offer = std::ranges::find_if(list->second, [](const BoostOffer& o) { return o.inGame; });
    _inGameOffer = offer != list->second.end() ? std::optional<BoostOffer>(*offer) : std::nullopt;
}

void Tip::UpdateVisual() {
    // A locked booster is hidden, and lets taps through to what lies under it.
    if (CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(IsLocked() ? 0.0f : 1.0f);
        group->SetBlocksRaycasts(!IsLocked());
    }
    const float held = HeldAmount();
    // EnableGroup is virtual, so a subclass can replace the choice between the plus and the amount
    // look on every refresh.
    EnableGroup(held >= 1.0f);
    if (Text* amount = _amountText.Get()) {
        amount->SetText(std::to_string(std::lround(held)));
    }
    RefreshOffer();
    if (Text* coins = _coinAmount.Get()) {
        // An empty text wipes the price of an offer that no longer exists.
        coins->SetText(_inGameOffer ? Format::UpToTwoDecimals(_inGameOffer->price) : std::string());
    }
}

void Tip::EnableGroup(bool isEnough) { ShowGroups(!isEnough, isEnough); }

void Tip::ShowGroups(bool plus, bool amount) {
    SetShown(_plusGroup, plus);
    SetShown(_amountGroup, amount);
}

void Tip::OnCurrencyUpdated(float) { UpdateVisual(); }

void Tip::OnGamePlayStartedSignal(const GamePlayStartedSignal&) {
    UpdateVisual();
    OnGamePlayStarted();
}

} // namespace twinspot
