/*
 * Declares the element for one coin pack, which keeps references to its scene parts and the offer
 * it sells. The owner supplies the parts first and the offer with its services second, after which
 * the button drives Buy.
 */
#pragma once

#include "configs/ConfigRecords.h"
#include "core/events/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Button;
class IStore;
class LocalisationManager;
class Node;
class PurchaseManager;
class Text;

// A coin pack of the bank: its coins, its store price and its label; the button buys it.
class SimpleBankElement final : public ComponentOf<SimpleBankElement> {
public:
    // Parts left out stay null, and the element then works without them.
    struct Parts {
        Text* coins = nullptr;
        Text* price = nullptr;
        Node* labelNode = nullptr;
        Text* label = nullptr;
        Button* buy = nullptr;
    };

    void SetParts(const Parts& parts);
    void Initialize(const SimpleBankOffer& offer, PurchaseManager* purchases, const IStore* store,
                    const LocalisationManager* localisation);
    void Buy();

    const SimpleBankOffer& Offer() const { return _offer; }

private:
    Ref<Text> _coins;
    Ref<Text> _price;
    Ref<Node> _labelNode;
    Ref<Text> _label;
    Ref<Button> _buy;
    // Kept from Initialize so that Buy, which runs on a later click, still knows what to purchase.
    Fresh<SimpleBankOffer> _offer;
    Fresh<PurchaseManager*> _purchases;
    Fresh<Connection> _click;
};

} // namespace twinspot
