#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/Connection.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"
#include "ui/shop/ShopWindowBase.h"

namespace twinspot {

class Sprite;
class UiPreOfferElement;
struct OpenPreBoosterOffersSignal;

// The booster overview: energy, aim, compass and zoom with the player's balance of each; each opens its
// booster shop, which returns here.
class UIPreBoosterShop final : public ComponentOf<UIPreBoosterShop, ShopWindowBase> {
public:
    static constexpr const char* HEADER_KEY = "shop.boosters.header";
    static constexpr std::array<const char*, 4> CURRENCIES = {"Energy", "Aim", "Compass", "Zoom"};

    void SetElementTemplate(Node* element) { _elementTemplate = element; }
    void SetElementContainer(Node* container) { _elementContainer = container; }
    // The icon per currency of CURRENCIES.
    void SetIcons(std::array<std::shared_ptr<Sprite>, 4> icons) { _icons = std::move(icons); }

    // Creates the four elements and subscribes to the open signal.
    void Initialize();
    void OpenBoosterShop(const std::string& currency);
    void ShowPrevWindow() override;
    // The balance of the currency as invariant-culture number text.
    std::string Balance(const std::string& currency) const;
    std::string LocaliseText(std::string_view key) const { return Localise(key); }
    void Close() { CloseWindow(); }

protected:
    void OnDestroy() override;

private:
    void OnOpen(const OpenPreBoosterOffersSignal&);
    void Refresh();

    float _rowHeight = 250.0f;
    Ref<Node> _elementTemplate;
    Ref<Node> _elementContainer;
    std::array<std::shared_ptr<Sprite>, 4> _icons;
    Fresh<std::vector<Ref<UiPreOfferElement>>> _elements;
    Fresh<Connection> _open;
};

} // namespace twinspot
