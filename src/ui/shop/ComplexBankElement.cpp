/*
 * Fills one bundle's widgets and starts its purchase on a tap. SetParts has to come first, as
 * Initialize writes only into the parts it finds and skips null ones. Initialize checks the pack
 * type before it stores or shows anything, then copies the count template once for each included
 * good and lays out both rows. Buy passes the stored offer to the purchase manager.
 */
#include "ui/shop/ComplexBankElement.h"

#include "core/log/Log.h"
#include "core/utils/Format.h"
#include "economy/purchases/PurchaseManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/shop/BankOfferTexts.h"
#include "ui/shop/BoostCountItem.h"

namespace twinspot {
namespace {

// Ordered by pack type, so type 1 is at index 0.
constexpr const char* TITLE_KEYS[ComplexBankElement::PACK_TYPES] = {
    "coin_shop.starter.pack", "coin_shop.basic.pack", "coin_shop.super.pack",
    "coin_shop.giant.pack", "coin_shop.fantastic.pack", "coin_shop.champion.pack"};

// Lays the row's items side by side, centred.
void Arrange(Node& row) {
    const std::size_t count = row.ChildCount();
    float width = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        width += row.Child(i)->SizeDelta().x;
    }
    float x = -width / 2.0f;
    for (std::size_t i = 0; i < count; ++i) {
        Node* item = row.Child(i);
        const float itemWidth = item->SizeDelta().x;
        item->SetAnchoredPosition({x + itemWidth / 2.0f, 0.0f});
        x += itemWidth;
    }
}

} // namespace

const char* ComplexBankElement::TitleKey(std::int32_t type) {
    // The range check guards the array: types 0 and 7 give null, type 6 reads index 5. Initialize
    // relies on it for the pack icon's index too.
    return type >= 1 && type <= PACK_TYPES ? TITLE_KEYS[type - 1] : nullptr;
}

void ComplexBankElement::SetParts(const Parts& parts) {
    _icon = parts.icon;
    _title = parts.title;
    _coins = parts.coins;
    _price = parts.price;
    _labelNode = parts.labelNode;
    _label = parts.label;
    _firstRow = parts.firstRow;
    _secondRow = parts.secondRow;
    _countTemplate = parts.countTemplate;
    _buy = parts.buy;
    _packIcons = parts.packIcons;
}

bool ComplexBankElement::Initialize(const ComplexBankOffer& offer, PurchaseManager* purchases, const IStore* store,
                                    const LocalisationManager* localisation) {
    const char* titleKey = TitleKey(offer.type);
    if (titleKey == nullptr) {
        Log::Error("ComplexBankElement", "The offer " + offer.id + " has the unknown pack type " + std::to_string(offer.type));
        return false;
    }
    _offer = offer;
    _purchases = purchases;
    if (Image* icon = _icon.Get()) {
        icon->SetSprite(_packIcons[static_cast<std::size_t>(offer.type - 1)]);
    }
    if (Text* title = _title.Get()) {
        title->SetText(BankOfferTexts::Localise(localisation, titleKey));
    }
    if (Text* coins = _coins.Get()) {
        coins->SetText(Format::NumberWithSpace(offer.coins));
    }
    if (Text* price = _price.Get()) {
        price->SetText(BankOfferTexts::Price(store, offer.id, offer.price, localisation));
    }
    BankOfferTexts::ShowLabel(_labelNode.Get(), _label.Get(), offer.label, localisation);
    // The order of this list is the order of the items on screen.
    const std::pair<BoostCountItem::Good, std::int32_t> goods[] = {{BoostCountItem::Good::Aim, offer.aim},
                                                                   {BoostCountItem::Good::Compass, offer.compass},
                                                                   {BoostCountItem::Good::Zoom, offer.zoom},
                                                                   {BoostCountItem::Good::Energy, offer.energy}};
    int placed = 0;
    Node* countTemplate = _countTemplate.Get();
    for (const auto& [good, count] : goods) {
        // The row depends on the goods placed so far, not on the position in the list. With aim 0,
        // compass 2, zoom 1 and energy 3, compass and zoom fill the first row and energy goes to
        // the second.
        Node* row = placed < 2 ? _firstRow.Get() : _secondRow.Get();
        if (count <= 0 || row == nullptr || countTemplate == nullptr) {
            // A skipped good doesn't raise the placed count, so it leaves no gap.
            continue;
        }
        Node* item = Node::Instantiate(*countTemplate, row);
        // The copy is switched on explicitly, so the template itself can stay inactive in the
        // scene.
        item->SetActive(true);
        if (auto* countItem = item->GetComponent<BoostCountItem>()) {
            countItem->Setup(good, count);
        }
        ++placed;
    }
    // Positions depend on the total width of a row, so they are set once all copies exist.
    for (Node* row : {_firstRow.Get(), _secondRow.Get()}) {
        if (row != nullptr) {
            Arrange(*row);
        }
    }
    if (Button* buy = _buy.Get()) {
        buy->GetNode().SetName("Buy_" + offer.id);
        _click = buy->OnClick().Add(this, &ComplexBankElement::Buy);
    }
    return true;
}

void ComplexBankElement::Buy() {
    // Stays null until an Initialize call has succeeded, so buying before that does nothing.
    if (_purchases != nullptr) {
        _purchases->PurchaseComplexOffer(_offer);
    }
}

} // namespace twinspot
