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

class BoosterOfferElement;
class EnergyController;
class Image;
class LevelController;
class Sprite;
struct OpenBoosterShopSignal;

// The shop of one booster (or energy): its coin offers from the configuration, those not sold inside a
// match, each bought with coins; coins short open the coin shop, which returns here.
class UIBoosterShop final : public ComponentOf<UIBoosterShop, ShopWindowBase> {
public:
    static constexpr const char* UNLIMITED_TITLE_KEY = "energy_shop_main.energy.unlimited";
    static constexpr const char* UNLIMITED_DESCRIPTION_KEY = "energy_shop_main.energy.unlimited.decription";
    static constexpr const char* NO_OFFERS_KEY = "shop.no_offers";
    static constexpr const char* UNLIMITED_ON_KEY = "shop.unlimited.active";
    static constexpr const char* BOUGHT_KEY = "shop.booster.bought";
    static constexpr const char* ANALYTICS_ITEM_TYPE = "booster-bought";
    // The currencies it sells, in the order of the header icons.
    static constexpr std::array<const char*, 4> CURRENCIES = {"Energy", "Zoom", "Aim", "Compass"};

    void SetOfferTemplate(Node* offer) { _offerTemplate = offer; }
    void SetOfferContainer(Node* container) { _offerContainer = container; }
    // The header icon and its picture per currency of CURRENCIES.
    void SetHeaderIcon(Image* icon, std::array<std::shared_ptr<Sprite>, 4> sprites);
    void Inject(Container& container);

    void Initialize();
    void Buy(BoosterOfferElement& element);
    std::string LocaliseText(std::string_view key) const { return Localise(key); }
    const std::string& CurrencyId() const { return _currencyId; }
    void Close() { CloseWindow(); }
    void ShowPrevWindow() override;

protected:
    void OnDestroy() override;

private:
    void OnOpen(const OpenBoosterShopSignal& signal);
    void RemoveElements();

    float _rowHeight = 230.0f;
    Ref<Node> _offerTemplate;
    Ref<Node> _offerContainer;
    Ref<Image> _headerIcon;
    std::array<std::shared_ptr<Sprite>, 4> _headerSprites;
    Fresh<EnergyController*> _energy;
    Fresh<LevelController*> _levels;
    Fresh<std::string> _currencyId;
    Fresh<std::vector<Ref<Node>>> _elements;
    Fresh<Connection> _open;
};

} // namespace twinspot
