#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "configs/ConfigRecords.h"
#include "core/events/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Button;
class Image;
class Node;
class Sprite;
class Text;
class UIBoosterShop;

// The kinds of goods a booster offer sells, named in the configuration by their lower-case names.
enum class BoostOfferType {
    Energy,
    Zoom,
    Aim,
    Compass
};

std::optional<BoostOfferType> ParseBoostOfferType(const std::string& text);

// An offer of the booster shop: the icon of its type, "+" + count (or the unlimited-energy title and
// description), and its price in coins on the button, which buys it.
class BoosterOfferElement final : public ComponentOf<BoosterOfferElement> {
public:
    struct Parts {
        Image* icon = nullptr;
        Text* amount = nullptr;
        Node* unlimited = nullptr;
        Text* unlimitedTitle = nullptr;
        Text* unlimitedDescription = nullptr;
        Text* cost = nullptr;
        Button* buy = nullptr;
        // The icon per BoostOfferType, then the unlimited-energy icon.
        std::array<std::shared_ptr<Sprite>, 5> icons;
    };

    void SetParts(const Parts& parts);
    // False when the offer's type does not parse: the element shows nothing more.
    bool Setup(const std::string& currency, const BoostOffer& offer, UIBoosterShop* parent, const std::string& name);
    void Buy();

    const BoostOffer& Offer() const { return _offer; }
    // Whole coins: the price's fraction is dropped.
    std::int32_t Cost() const;
    bool IsUnlimited() const { return _offer.unlimited > 0; }

private:
    Ref<Image> _icon;
    Ref<Text> _amount;
    Ref<Node> _unlimited;
    Ref<Text> _unlimitedTitle;
    Ref<Text> _unlimitedDescription;
    Ref<Text> _cost;
    Ref<Button> _buy;
    std::array<std::shared_ptr<Sprite>, 5> _icons;
    Fresh<BoostOffer> _offer;
    Fresh<std::string> _currency;
    Fresh<UIBoosterShop*> _parent;
    Fresh<Connection> _click;
};

} // namespace twinspot
