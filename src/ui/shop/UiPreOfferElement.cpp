/*
 * Binds one booster element to a currency. Setup stores the currency and the container first, then
 * hooks the button and refreshes the texts, because the refresh and the tap both read those two
 * fields. The container supplies the wording, the balance and the shop to open, so with a null one
 * the refresh and the tap do nothing.
 */
#include "ui/shop/UiPreOfferElement.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/shop/UIPreBoosterShop.h"

namespace twinspot {

void UiPreOfferElement::SetParts(const Parts& parts) {
    _icon = parts.icon;
    _title = parts.title;
    _description = parts.description;
    _balance = parts.balance;
    _add = parts.add;
}

void UiPreOfferElement::Setup(const std::string& currency, std::shared_ptr<Sprite> icon, UIPreBoosterShop* container) {
    _currency = currency;
    _container = container;
    if (Image* image = _icon.Get()) {
        image->SetSprite(std::move(icon));
    }
    if (Button* add = _add.Get()) {
        add->GetNode().SetName("PreOfferAdd_" + currency);
        _click = add->OnClick().Add(this, &UiPreOfferElement::Add);
    }
    UpdateOfferElement();
}

void UiPreOfferElement::UpdateOfferElement() {
    if (_container == nullptr) {
        return;
    }
    std::string id = _currency;
    // The text keys are lower case: "Zoom" gives "energy_shop_main.zoom". The parameter is
    // unsigned char because std::tolower is undefined for negative values other than EOF.
    std::ranges::transform(id, id.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (Text* title = _title.Get()) {
        title->SetText(_container->LocaliseText("energy_shop_main." + id));
    }
    if (Text* description = _description.Get()) {
        description->SetText(_container->LocaliseText("energy_shop_main." + id + ".description"));
    }
    if (Text* balance = _balance.Get()) {
        balance->SetText(_container->Balance(_currency));
    }
}

void UiPreOfferElement::Add() {
    if (_container != nullptr) {
        _container->OpenBoosterShop(_currency);
    }
}

} // namespace twinspot
