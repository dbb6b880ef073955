/*
 * Runs the bank window, from building the store catalogue to laying out offers and reporting
 * purchases. Opening the bank makes sure the store is ready, then Fill stacks complex offers as
 * full rows and packs coin offers side by side into group rows. A ShowMoreSignal clears that short
 * list and fills it again with everything. The row list and the content height belong together:
 * PlaceRow grows both and RemoveElements resets both. Inject must come before Initialize, which
 * subscribes to the bus and the purchase manager.
 */
#include "ui/shop/UiCoinShopView.h"

#include <algorithm>
#include <string>

#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/signals/SignalBus.h"
#include "core/utils/Format.h"
#include "economy/currencies/Currency.h"
#include "economy/currencies/CurrencyConstants.h"
#include "economy/currencies/CurrencyManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "platform/store/IStore.h"
#include "ui/shop/ComplexBankElement.h"
#include "ui/shop/ShowMoreElement.h"
#include "ui/shop/SimpleBankElement.h"

namespace twinspot {
namespace {

// Has no default case, so a compiler can warn when a new status lacks a text. The return after the
// switch covers values outside the enumeration.
const char* MessageKey(PurchaseManager::Status status) {
    switch (status) {
    case PurchaseManager::Status::Waiting:
        return "shop.purchase.waiting";
    case PurchaseManager::Status::Granted:
        return "shop.purchase.granted";
    case PurchaseManager::Status::Cancelled:
        return "shop.purchase.cancelled";
    case PurchaseManager::Status::Failed:
        return "shop.purchase.failed";
    case PurchaseManager::Status::NoAnswer:
        return "shop.purchase.no_answer";
    case PurchaseManager::Status::Unavailable:
        return "shop.purchase.unavailable";
    case PurchaseManager::Status::NotRecorded:
        return "shop.purchase.not_recorded";
    }
    return "shop.purchase.failed";
}

// Returns null when the template is not set, which callers must check. The copy is activated
// explicitly, so the template itself may stay inactive.
Node* Copy(const Ref<Node>& original, Node& parent) {
    const Node* source = original.Get();
    if (source == nullptr) {
        return nullptr;
    }
    Node* node = Node::Instantiate(*source, &parent);
    node->SetActive(true);
    return node;
}

} // namespace

void UiCoinShopView::SetTemplates(const Templates& templates) {
    _complexTemplate = templates.complexOffer;
    _simpleTemplate = templates.simpleOffer;
    _groupTemplate = templates.verticalGroup;
    _showMoreTemplate = templates.showMore;
}

void UiCoinShopView::SetContent(Node* content, ScrollRect* scroll) {
    _content = content;
    _scroll = scroll;
}

void UiCoinShopView::Inject(Container& diContainer) {
    ShopWindowBase::Inject(diContainer);
    _purchases = diContainer.TryResolve<PurchaseManager>().get();
    _store = diContainer.TryResolve<IStore>().get();
}

void UiCoinShopView::Initialize() {
    // A filled connection list means the view is already subscribed, so a repeated call changes
    // nothing.
    if (signalBus == nullptr || !_connections.Empty()) {
        return;
    }
    _connections.Add(signalBus->Subscribe<OpenBankSignal>(this, &UiCoinShopView::OnOpenBank));
    // The configuration may still be on its way now; by the map it is in, and so is a purchase an earlier
    // run left charged but ungranted.
    _connections.Add(signalBus->Subscribe<EnterGlobalMapSignal>([this](const EnterGlobalMapSignal&) {
        if (_purchases != nullptr && !_purchases->IsStoreInitialized()) {
            TryInitInApps();
        }
    }));
    if (_purchases != nullptr) {
        _connections.Add(_purchases->Updated().Add(this, &UiCoinShopView::OnPurchaseUpdated));
    }
    TryInitInApps();
}

// Can be called repeatedly: it returns false until the configuration is loaded. Initialize,
// entering the map and opening the bank each try it, so a late configuration is still picked up.
bool UiCoinShopView::TryInitInApps() {
    if (_purchases == nullptr || configController == nullptr || !configController->DataLoaded) {
        return false;
    }
    return _purchases->InitializeStore(configController->SimpleBankOffers, configController->ComplexBankOffers);
}

void UiCoinShopView::OnOpenBank(const OpenBankSignal& signal) {
    if (IsAnimating() || IsOpened()) {
        return;
    }
    SetPreviousWindow(signal.PrevWindow);
    SetHeader(HEADER_KEY, "");
    RemoveElements();
    // The left side is tested first, so a store that is already initialised is not set up again.
    const bool ready = (_purchases != nullptr && _purchases->IsStoreInitialized()) || TryInitInApps();
    // A store that cannot sell still gets its window: the player learns why there is nothing to buy.
    ShowMessage(ready ? std::string() : Localise(STORE_UNAVAILABLE_KEY));
    if (ready) {
        Fill(_complexElementCount, _simpleElementCount, true);
        if (signalBus != nullptr) {
            // The subscription is made per opening, since OnShowMore drops it after its first use.
            _showMore = signalBus->Subscribe<ShowMoreSignal>(this, &UiCoinShopView::OnShowMore);
        }
    }
    ShowCoins();
    OpenWindow();
}

// Works once per opening. The old rows must go before the refill, or the full list would be placed
// below the short one.
void UiCoinShopView::OnShowMore(const ShowMoreSignal&) {
    _showMore.Disconnect();
    RemoveElements();
    Fill(-1, -1, false);
}

void UiCoinShopView::OnPurchaseUpdated(const PurchaseManager::Update& update) {
    // Coins are refreshed even while the window is closed, whereas the message is written only
    // when the player can see it.
    if (update.status == PurchaseManager::Status::Granted) {
        ShowCoins();
    }
    if (!IsOpened()) {
        return;
    }
    std::string text = Localise(MessageKey(update.status));
    if (update.status == PurchaseManager::Status::Failed) {
        // Only the failure text takes the update's detail as an argument.
        text = Format::Indexed(text, update.detail);
    }
    ShowMessage(text);
}

void UiCoinShopView::Fill(int complexCount, int simpleCount, bool showMore) {
    Node* content = _content.Get();
    if (content == nullptr || configController == nullptr) {
        return;
    }
    const auto& complexOffers = configController->ComplexBankOffers;
    const auto& simpleOffers = configController->SimpleBankOffers;
    // A negative count means all; otherwise the count is capped by the list. With the defaults of
    // 2 and 3, one complex offer and five packs give one row and three packs, and the "more
    // offers" element follows.
    const std::size_t complexShown =
        complexCount < 0 ? complexOffers.size() : std::min(complexOffers.size(), static_cast<std::size_t>(complexCount));
    const std::size_t simpleShown =
        simpleCount < 0 ? simpleOffers.size() : std::min(simpleOffers.size(), static_cast<std::size_t>(simpleCount));
    for (std::size_t i = 0; i < complexShown; ++i) {
        Node* node = Copy(_complexTemplate, *content);
        auto* element = node != nullptr ? node->GetComponent<ComplexBankElement>() : nullptr;
        // An offer whose element is missing or refuses to initialise is dropped before PlaceRow,
        // so it leaves neither a gap nor extra content height.
        if (element == nullptr || !element->Initialize(complexOffers[i], _purchases, _store, localisation)) {
            if (node != nullptr) {
                node->SetActive(false);
                Node::Destroy(node);
            }
            continue;
        }
        node->SetName("ComplexOffer_" + complexOffers[i].id);
        PlaceRow(*node);
    }
    Node* group = nullptr;
    int inGroup = 0;
    int groups = 0;
    // Hands out the row for the next pack and starts a new group when there is none or the current
    // one is full. With two per group, packs 1 and 2 share Group_0 and pack 3 opens Group_1.
    // inGroup is raised before returning, so it is the 1-based slot of the pack about to be
    // placed.
    const auto nextSlot = [&]() -> Node* {
        if (group == nullptr || inGroup == _maxInVerticalLayout) {
            group = Copy(_groupTemplate, *content);
            if (group == nullptr) {
                return nullptr;
            }
            group->SetName("Group_" + std::to_string(groups++));
            PlaceRow(*group);
            inGroup = 0;
        }
        ++inGroup;
        return group;
    };
    // Centres the node in its slot and must follow nextSlot, whose inGroup it reads. In a row 600
    // wide with two slots of 300, a pack 280 wide starts at 10 in the first slot and at 310 in the
    // second. The pivot on the left edge makes these offsets count from the pack's left side.
    const auto placeInGroup = [&](Node& node, Node& row) {
        const float width = node.SizeDelta().x;
        const float rowWidth = row.SizeDelta().x;
        const float slotWidth = rowWidth / static_cast<float>(std::max(1, _maxInVerticalLayout));
        node.SetFixed({0.0f, 0.5f}, node.SizeDelta(), {slotWidth * static_cast<float>(inGroup - 1) + (slotWidth - width) / 2.0f, 0.0f});
        node.SetPivot({0.0f, 0.5f});
    };
    for (std::size_t i = 0; i < simpleShown; ++i) {
        Node* row = nextSlot();
        Node* node = row != nullptr ? Copy(_simpleTemplate, *row) : nullptr;
        if (node == nullptr) {
            continue;
        }
        node->SetName("SimpleOffer_" + simpleOffers[i].id);
        placeInGroup(*node, *row);
        if (auto* element = node->GetComponent<SimpleBankElement>()) {
            element->Initialize(simpleOffers[i], _purchases, _store, localisation);
        }
    }
    const bool more = showMore && (complexShown < complexOffers.size() || simpleShown < simpleOffers.size());
    if (more) {
        // In the last group: beside the last pack when there is room, else in a group of its own.
        Node* row = nextSlot();
        if (Node* node = row != nullptr ? Copy(_showMoreTemplate, *row) : nullptr) {
            placeInGroup(*node, *row);
            if (auto* element = node->GetComponent<ShowMoreElement>()) {
                element->Initialize(signalBus);
            }
        }
    }
    if (ScrollRect* scroll = _scroll.Get()) {
        // Scrolls back to the top, since the list may have been left further down.
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

// Stacks downwards from the top of the content, with spacing between rows but not above the first.
// Rows of height 200 and 100 with a spacing of 14 start at 0 and -214 and leave the content 314
// high.
void UiCoinShopView::PlaceRow(Node& row) {
    const Vector2 size = row.SizeDelta();
    const float top = _contentHeight > 0.0f ? _contentHeight + _rowSpacing : 0.0f;
    row.SetFixed({0.5f, 1.0f}, size, {0.0f, -top});
    _contentHeight = top + size.y;
    _rows.push_back(Ref<Node>(&row));
    if (Node* content = _content.Get()) {
        content->SetSizeDelta({content->SizeDelta().x, _contentHeight});
    }
}

// Destroys the rows alone; packs inside a group go with it as its children. The height returns to
// zero so that the next row starts at the top.
void UiCoinShopView::RemoveElements() {
    for (const Ref<Node>& row : _rows) {
        if (Node* node = row.Get()) {
            node->SetActive(false);
            Node::Destroy(node);
        }
    }
    _rows.clear();
    _contentHeight = 0.0f;
}

void UiCoinShopView::OnDestroy() {
    _connections.Clear();
    _showMore.Disconnect();
    ShopWindowBase::OnDestroy();
}

} // namespace twinspot
