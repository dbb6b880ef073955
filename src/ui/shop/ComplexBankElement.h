#pragma once

#include <array>
#include <memory>

#include "configs/ConfigRecords.h"
#include "core/events/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Button;
class Image;
class IStore;
class LocalisationManager;
class Node;
class PurchaseManager;
class Sprite;
class Text;

// A bundle of the bank: the pack's icon and title for its size, the coins, the price, the label, and one
// count item per included good (aim, compass, zoom, energy: the first two in the first row, the others
// in the second); the button buys it.
class ComplexBankElement final : public ComponentOf<ComplexBankElement> {
public:
    static constexpr int PACK_TYPES = 6;

    struct Parts {
        Image* icon = nullptr;
        Text* title = nullptr;
        Text* coins = nullptr;
        Text* price = nullptr;
        Node* labelNode = nullptr;
        Text* label = nullptr;
        Node* firstRow = nullptr;
        Node* secondRow = nullptr;
        // The count item copied into the rows (a BoostCountItem).
        Node* countTemplate = nullptr;
        Button* buy = nullptr;
        // The pack icon of each type, 1 to 6.
        std::array<std::shared_ptr<Sprite>, PACK_TYPES> packIcons;
    };

    // The title key of a pack type, or null for a type out of 1 to 6.
    static const char* TitleKey(std::int32_t type);

    void SetParts(const Parts& parts);
    // False (and nothing shown) for a pack type out of 1 to 6.
    bool Initialize(const ComplexBankOffer& offer, PurchaseManager* purchases, const IStore* store,
                    const LocalisationManager* localisation);
    void Buy();

private:
    Ref<Image> _icon;
    Ref<Text> _title;
    Ref<Text> _coins;
    Ref<Text> _price;
    Ref<Node> _labelNode;
    Ref<Text> _label;
    Ref<Node> _firstRow;
    Ref<Node> _secondRow;
    Ref<Node> _countTemplate;
    Ref<Button> _buy;
    std::array<std::shared_ptr<Sprite>, PACK_TYPES> _packIcons;
    Fresh<ComplexBankOffer> _offer;
    Fresh<PurchaseManager*> _purchases;
    Fresh<Connection> _click;
};

} // namespace twinspot
