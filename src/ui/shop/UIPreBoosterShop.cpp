/*
 * Lists the four sellable currencies with their balances and leads on to the shop of each. The
 * rows are built once in Initialize and kept; opening the window or coming back to it merely
 * refreshes them. Rows call back through the shop pointer given to Setup. Templates, container and
 * icons must therefore be set before Initialize.
 */
#include "ui/shop/UIPreBoosterShop.h"

#include <cmath>

#include "core/signals/SignalBus.h"
#include "core/utils/Format.h"
#include "economy/currencies/Currency.h"
#include "economy/currencies/CurrencyManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "gameplay/signals/GameplaySignals.h"
#include "ui/shop/UiPreOfferElement.h"

namespace twinspot {

void UIPreBoosterShop::Initialize() {
    if (signalBus == nullptr || _open.Token() != 0) {
        return;
    }
    // Subscribed before the template check, so without a template or container the window still
    // opens, just with no rows.
    _open = signalBus->Subscribe<OpenPreBoosterOffersSignal>(this, &UIPreBoosterShop::OnOpen);
    _elements.clear();
    Node* container = _elementContainer.Get();
    const Node* original = _elementTemplate.Get();
    if (container == nullptr || original == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < CURRENCIES.size(); ++i) {
        Node* node = Node::Instantiate(*original, container);
        node->SetActive(true);
        node->SetName(std::string("PreOffer_") + CURRENCIES[i]);
        node->SetFixed({0.5f, 1.0f}, node->SizeDelta(), {0.0f, -_rowHeight * static_cast<float>(i)});
        if (auto* element = node->GetComponent<UiPreOfferElement>()) {
            // Icons are matched by position in this class's own CURRENCIES, whose order differs
            // from that of UIBoosterShop; "Zoom" is last here but second there.
            element->Setup(CURRENCIES[i], _icons[i], this);
            _elements.push_back(Ref<UiPreOfferElement>(element));
        }
    }
}

void UIPreBoosterShop::OnOpen(const OpenPreBoosterOffersSignal&) {
    if (IsAnimating() || IsOpened()) {
        return;
    }
    SetHeader(HEADER_KEY, "");
    Refresh();
    ShowCoins();
    OpenWindow();
}

// Ignored unless this window is open. It names itself as the previous window so that the booster
// shop can return here.
void UIPreBoosterShop::OpenBoosterShop(const std::string& currency) {
    if (signalBus != nullptr && IsOpened()) {
        signalBus->Fire(OpenBoosterShopSignal{currency, this});
    }
}

void UIPreBoosterShop::ShowPrevWindow() {
    ShopWindowBase::ShowPrevWindow();
    // Purchases made in the booster shop may have changed the balances, and the rows do not update
    // by themselves.
    Refresh();
    ShowCoins();
}

// Reads the balance afresh on each call; a missing manager or an unknown currency gives "0".
std::string UIPreBoosterShop::Balance(const std::string& currency) const {
    const Currency* found = currencies != nullptr ? currencies->GetCurrency(currency) : nullptr;
    return found != nullptr ? Format::UpToTwoDecimals(found->Amount()) : std::string("0");
}

void UIPreBoosterShop::Refresh() {
    for (const auto& element : _elements) {
        if (UiPreOfferElement* item = element.Get()) {
            item->UpdateOfferElement();
        }
    }
}

void UIPreBoosterShop::OnDestroy() {
    _open.Disconnect();
    ShopWindowBase::OnDestroy();
}

} // namespace twinspot
