/*
 * Fills one coin pack's texts from its offer and hands that offer to the purchase manager when the
 * button is clicked. SetParts has to come before Initialize, which writes into the parts and hooks
 * the click; parts that are null are passed over.
 */
#include "ui/shop/SimpleBankElement.h"

#include "core/utils/Format.h"
#include "economy/purchases/PurchaseManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/shop/BankOfferTexts.h"

namespace twinspot {

void SimpleBankElement::SetParts(const Parts& parts) {
    _coins = parts.coins;
    _price = parts.price;
    _labelNode = parts.labelNode;
    _label = parts.label;
    _buy = parts.buy;
}

void SimpleBankElement::Initialize(const SimpleBankOffer& offer, PurchaseManager* purchases, const IStore* store,
                                   const LocalisationManager* localisation) {
    _offer = offer;
    _purchases = purchases;
    if (Text* coins = _coins.Get()) {
        coins->SetText(Format::NumberWithSpace(offer.amount));
    }
    if (Text* price = _price.Get()) {
        price->SetText(BankOfferTexts::Price(store, offer.id, offer.price, localisation));
    }
    BankOfferTexts::ShowLabel(_labelNode.Get(), _label.Get(), offer.label, localisation);
    if (Button* buy = _buy.Get()) {
        // The offer's id goes into the node name, so each pack's button can be told apart in the
        // scene.
        buy->GetNode().SetName("Buy_" + offer.id);
        _click = buy->OnClick().Add(this, &SimpleBankElement::Buy);
    }
}

// Starts the purchase and leaves the coins alone; without a purchase manager a click does nothing.
void SimpleBankElement::Buy() {
    if (_purchases != nullptr) {
        _purchases->PurchaseSimpleOffer(_offer);
    }
}

} // namespace twinspot
