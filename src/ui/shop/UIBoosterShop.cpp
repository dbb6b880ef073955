/*
 * Sells one currency at a time for coins, rebuilding its offer rows on each accepted open signal.
 * OnOpen checks the requested currency, sets the header, creates a row per offer sold outside a
 * match and opens the window. Each row gets a pointer to this shop, and Buy takes the row back to
 * read its cost and offer. The chosen currency id is shared between the two: OnOpen sets it and
 * Buy grants by it. Inject has to run before Initialize, which needs the signal bus to subscribe.
 */
#include "ui/shop/UIBoosterShop.h"

#include <algorithm>
#include <cctype>

#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/utils/Format.h"
#include "economy/currencies/Currency.h"
#include "economy/currencies/CurrencyConstants.h"
#include "economy/currencies/CurrencyManager.h"
#include "economy/energy/EnergyController.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/signals/GameplaySignals.h"
#include "progression/levels/LevelController.h"
#include "services/analytics/Analytic.h"
#include "ui/shop/BoosterOfferElement.h"

namespace twinspot {
namespace {

// Works on its own copy of the text. The unsigned char parameter matters: std::tolower has
// undefined behaviour for negative values, which a plain char can hold.
std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

void UIBoosterShop::SetHeaderIcon(Image* icon, std::array<std::shared_ptr<Sprite>, 4> sprites) {
    _headerIcon = icon;
    _headerSprites = std::move(sprites);
}

void UIBoosterShop::Inject(Container& diContainer) {
    ShopWindowBase::Inject(diContainer);
    // Raw pointers that own nothing. Without the energy controller an unlimited offer cannot be
    // bought; without the level controller analytics reports level 0.
    _energy = diContainer.TryResolve<EnergyController>().get();
    _levels = diContainer.TryResolve<LevelController>().get();
}

void UIBoosterShop::Initialize() {
    // The token check makes a second call harmless: the open signal is not subscribed to twice.
    if (signalBus != nullptr && _open.Token() == 0) {
        _open = signalBus->Subscribe<OpenBoosterShopSignal>(this, &UIBoosterShop::OnOpen);
    }
}

void UIBoosterShop::OnOpen(const OpenBoosterShopSignal& signal) {
    if (IsAnimating() || IsOpened()) {
        return;
    }
    // The match is case-sensitive, so "Aim" is found and "aim" is refused. Its position also picks
    // the header picture: "Aim" is at index 2 and takes the third sprite.
    const auto known = std::ranges::find_if(CURRENCIES, [&](const char* id) { return signal.Currency == id; });
    if (known == CURRENCIES.end()) {
        Log::Error("UIBoosterShop", "No booster shop sells " + signal.Currency);
        return;
    }
    _currencyId = signal.Currency;
    // Offers and header texts are keyed by the lower-case id, while the currency manager is asked
    // with the original spelling; "Zoom" gives "energy_shop_main.zoom" and the offer key "zoom".
    const std::string id = Lower(signal.Currency);
    SetPreviousWindow(signal.PrevWindow);
    SetHeader("energy_shop_main." + id, "energy_shop_main." + id + ".description");
    if (Image* icon = _headerIcon.Get()) {
        icon->SetSprite(_headerSprites[static_cast<std::size_t>(known - CURRENCIES.begin())]);
    }
    RemoveElements();
    // Clears the line left by an earlier opening or purchase.
    ShowMessage({});
    const std::vector<BoostOffer>* list = nullptr;
    if (configController != nullptr) {
        const auto found = configController->BoostOffers.find(id);
        list = found != configController->BoostOffers.end() ? &found->second : nullptr;
    }
    if (list == nullptr) {
        Log::Error("UIBoosterShop", "Can't open shop for " + id);
        // The window still opens: the player is told there is nothing to buy, not left without an answer.
        ShowMessage(Localise(NO_OFFERS_KEY));
    } else if (Node* container = _offerContainer.Get(); container != nullptr && _offerTemplate) {
        // Counts the rows created, not the offers read, so skipped in-match offers leave no gap.
        // With a row height of 230 the rows sit at 0, -230, -460 and so on.
        int index = 0;
        for (const BoostOffer& offer : *list) {
            if (offer.inGame) {
                continue;
            }
            Node* node = Node::Instantiate(*_offerTemplate.Get(), container);
            node->SetActive(true);
            node->SetName("BoosterOffer_" + std::to_string(index));
            node->SetFixed({0.5f, 1.0f}, node->SizeDelta(), {0.0f, -_rowHeight * static_cast<float>(index)});
            _elements.push_back(Ref<Node>(node));
            if (auto* element = node->GetComponent<BoosterOfferElement>()) {
                element->Setup(_currencyId, offer, this, "BoosterBuy_" + std::to_string(index));
            }
            ++index;
        }
    }
    ShowCoins();
    OpenWindow();
}

// Checks everything that can refuse the purchase first, then grants, reports and spends. Each
// early return comes before Spend, so a refused purchase costs no coins.
void UIBoosterShop::Buy(BoosterOfferElement& element) {
    Currency* coins = currencies != nullptr ? currencies->GetCurrency(CurrencyConstants::SOFT) : nullptr;
    if (coins == nullptr || !IsOpened()) {
        return;
    }
    const std::int32_t cost = element.Cost();
    if (!coins->IsEnough(static_cast<float>(cost))) {
        if (signalBus != nullptr) {
            // Passing this shop as the previous window lets the bank lead back here. The purchase
            // is not resumed; the player has to press buy again.
            signalBus->Fire(OpenBankSignal{this});
        }
        return;
    }
    const BoostOffer& offer = element.Offer();
    Currency* bought = currencies->GetCurrency(_currencyId);
    if (element.IsUnlimited()) {
        if (_energy == nullptr) {
            return;
        }
        // Unlimited energy already running is refused with a message, so coins are not spent on a
        // second period.
        if (_energy->IsInfinityTimeOn()) {
            ShowMessage(Localise(UNLIMITED_ON_KEY));
            return;
        }
        _energy->AddInfinityTime();
    } else if (bought != nullptr) {
        // Earned in the same frame as the coins are spent: both land in one save.
        bought->Earn(static_cast<float>(offer.count));
    } else {
        Log::Error("UIBoosterShop", "No currency " + _currencyId + " to grant");
        return;
    }
    // An offer of 3 is reported as "amount: 3" and shown to the player as "+3"; an unlimited one
    // is reported as "Unlimited" but shown by its localised title.
    const std::string amount = element.IsUnlimited() ? std::string("Unlimited") : std::to_string(offer.count);
    Analytic::CurrencySpend(cost, ANALYTICS_ITEM_TYPE, "Name: " + _currencyId + " amount: " + amount,
                            _levels != nullptr ? _levels->LastLevelNum() : 0);
    coins->Spend(static_cast<float>(cost));
    ShowMessage(Format::Indexed(Localise(BOUGHT_KEY), element.IsUnlimited() ? Localise(UNLIMITED_TITLE_KEY) : "+" + amount));
    ShowCoins();
}

// Switches each row off before destroying it, so it is out of view before the new rows appear. The
// list is emptied too, or the next opening would go through the old rows again.
void UIBoosterShop::RemoveElements() {
    for (const Ref<Node>& element : _elements) {
        if (Node* node = element.Get()) {
            node->SetActive(false);
            Node::Destroy(node);
        }
    }
    _elements.clear();
}

void UIBoosterShop::ShowPrevWindow() {
    ShopWindowBase::ShowPrevWindow();
    // Back from the coin shop: the coins may have changed.
    ShowCoins();
}

void UIBoosterShop::OnDestroy() {
    _open.Disconnect();
    ShopWindowBase::OnDestroy();
}

} // namespace twinspot
