/*
 * Fills one booster offer's widgets and passes a tap on to the shop that owns it. Setup stores the
 * offer first, because Cost and IsUnlimited read the stored copy, then parses the type and writes
 * the widgets. The element doesn't buy anything itself: Buy hands it to the parent shop, which can
 * read the offer and its cost back.
 */
#include "ui/shop/BoosterOfferElement.h"

#include <cmath>

#include "core/utils/Format.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/shop/UIBoosterShop.h"

namespace twinspot {

// The match is exact and case-sensitive: "zoom" parses, while "Zoom" and an empty string give no
// type.
std::optional<BoostOfferType> ParseBoostOfferType(const std::string& text) {
    if (text == "energy") {
        return BoostOfferType::Energy;
    }
    if (text == "zoom") {
        return BoostOfferType::Zoom;
    }
    if (text == "aim") {
        return BoostOfferType::Aim;
    }
    if (text == "compass") {
        return BoostOfferType::Compass;
    }
    return std::nullopt;
}

void BoosterOfferElement::SetParts(const Parts& parts) {
    _icon = parts.icon;
    _amount = parts.amount;
    _unlimited = parts.unlimited;
    _unlimitedTitle = parts.unlimitedTitle;
    _unlimitedDescription = parts.unlimitedDescription;
    _cost = parts.cost;
    _buy = parts.buy;
    _icons = parts.icons;
}

std::int32_t BoosterOfferElement::Cost() const {
    // A price that is NaN, infinite, zero or negative counts as 0, which also keeps NaN and
    // infinity out of the integer cast. A price of 99.9 costs 99, and 0.5 costs 0.
    return std::isfinite(_offer.price) && _offer.price > 0.0f ? static_cast<std::int32_t>(std::floor(_offer.price)) : 0;
}

bool BoosterOfferElement::Setup(const std::string& currency, const BoostOffer& offer, UIBoosterShop* parent,
                                const std::string& name) {
    _offer = offer;
    _currency = currency;
    _parent = parent;
    const auto type = ParseBoostOfferType(offer.type);
    if (!type) {
        // An unknown type hides the whole element before any widget is written or the button
        // connected.
        GetNode().SetActive(false);
        return false;
    }
    const bool unlimited = IsUnlimited();
    if (Image* icon = _icon.Get()) {
        // Indices 0 to 3 follow the order of BoostOfferType, so Aim takes icon 2. An unlimited
        // offer takes icon 4 whatever its type.
        icon->SetSprite(_icons[unlimited ? 4 : static_cast<std::size_t>(*type)]);
    }
    if (Text* amount = _amount.Get()) {
        amount->GetNode().SetActive(!unlimited);
        amount->SetText("+" + std::to_string(offer.count));
    }
    if (Node* unlimitedNode = _unlimited.Get()) {
        unlimitedNode->SetActive(unlimited);
    }
    // The localised texts come from the parent, so without one the title and description keep what
    // they had.
    if (unlimited && parent != nullptr) {
        if (Text* title = _unlimitedTitle.Get()) {
            title->SetText(parent->LocaliseText(UIBoosterShop::UNLIMITED_TITLE_KEY));
        }
        if (Text* description = _unlimitedDescription.Get()) {
            description->SetText(parent->LocaliseText(UIBoosterShop::UNLIMITED_DESCRIPTION_KEY));
        }
    }
    if (Text* cost = _cost.Get()) {
        cost->SetText(Format::NumberWithSpace(Cost()));
    }
    if (Button* buy = _buy.Get()) {
        buy->GetNode().SetName(name);
        _click = buy->OnClick().Add(this, &BoosterOfferElement::Buy);
    }
    return true;
}

void BoosterOfferElement::Buy() {
    if (_parent != nullptr) {
        _parent->Buy(*this);
    }
}

} // namespace twinspot
