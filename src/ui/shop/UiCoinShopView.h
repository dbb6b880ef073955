#pragma once

#include <cstdint>
#include <vector>

#include "core/events/Connection.h"
#include "economy/purchases/PurchaseManager.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "ui/shop/ShopWindowBase.h"

namespace twinspot {

class IStore;
class ScrollRect;
class Text;
struct OpenBankSignal;
struct ShowMoreSignal;

// The coin shop (the bank): the first complex offers and coin packs with a "more offers" element, or all
// of them after it; the player's coins; and a message line that says how each purchase went.
class UiCoinShopView final : public ComponentOf<UiCoinShopView, ShopWindowBase> {
public:
    static constexpr const char* HEADER_KEY = "coin_shop.header";
    static constexpr const char* STORE_UNAVAILABLE_KEY = "shop.store.unavailable";

    struct Templates {
        Node* complexOffer = nullptr;
        Node* simpleOffer = nullptr;
        Node* verticalGroup = nullptr;
        Node* showMore = nullptr;
    };

    void SetTemplates(const Templates& templates);
    // Where the elements go, and the scroll over it.
    void SetContent(Node* content, ScrollRect* scroll);
    void Inject(Container& container);

    // Subscribes to the open signal and the purchases' updates, and builds the store catalogue.
    void Initialize();
    // Builds the store catalogue once the configuration is in; false while it cannot be built.
    bool TryInitInApps();

    void Close() { CloseWindow(); }

    std::int32_t ComplexElementCount() const { return _complexElementCount; }
    std::int32_t SimpleElementCount() const { return _simpleElementCount; }
    std::int32_t MaxInVerticalLayout() const { return _maxInVerticalLayout; }

protected:
    void OnDestroy() override;

private:
    void OnOpenBank(const OpenBankSignal& signal);
    void OnShowMore(const ShowMoreSignal&);
    void OnPurchaseUpdated(const PurchaseManager::Update& update);
    // Creates up to complexCount complex and simpleCount simple offers (all when negative).
    void Fill(int complexCount, int simpleCount, bool showMore);
    void RemoveElements();
    // Puts the row under the ones before it.
    void PlaceRow(Node& row);

    std::int32_t _complexElementCount = 2;
    std::int32_t _simpleElementCount = 3;
    std::int32_t _maxInVerticalLayout = 2;
    float _rowSpacing = 14.0f;
    Ref<Node> _complexTemplate;
    Ref<Node> _simpleTemplate;
    Ref<Node> _groupTemplate;
    Ref<Node> _showMoreTemplate;
    Ref<Node> _content;
    Ref<ScrollRect> _scroll;
    Fresh<PurchaseManager*> _purchases;
    Fresh<IStore*> _store;
    Fresh<std::vector<Ref<Node>>> _rows;
    Fresh<float> _contentHeight;
    Fresh<ConnectionList> _connections;
    Fresh<Connection> _showMore;
};

} // namespace twinspot
