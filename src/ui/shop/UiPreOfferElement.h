#pragma once

#include <memory>
#include <string>

#include "core/events/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Button;
class Image;
class Sprite;
class Text;
class UIPreBoosterShop;

// One booster of the overview: its icon, title, description and balance; the add button opens its shop.
class UiPreOfferElement final : public ComponentOf<UiPreOfferElement> {
public:
    struct Parts {
        Image* icon = nullptr;
        Text* title = nullptr;
        Text* description = nullptr;
        Text* balance = nullptr;
        Button* add = nullptr;
    };

    void SetParts(const Parts& parts);
    void Setup(const std::string& currency, std::shared_ptr<Sprite> icon, UIPreBoosterShop* container);
    // The balance and the texts as they are now.
    void UpdateOfferElement();
    void Add();

    const std::string& Currency() const { return _currency; }

private:
    Ref<Image> _icon;
    Ref<Text> _title;
    Ref<Text> _description;
    Ref<Text> _balance;
    Ref<Button> _add;
    Fresh<std::string> _currency;
    Fresh<UIPreBoosterShop*> _container;
    Fresh<Connection> _click;
};

} // namespace twinspot
