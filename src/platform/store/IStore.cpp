/*
 * Gives the text name of a product type; a value outside the enumeration falls back to
 * "Consumable".
 */
#include "platform/store/IStore.h"

namespace twinspot {

const char* ProductTypeName(ProductType type) {
    switch (type) {
    case ProductType::Consumable:
        return "Consumable";
    case ProductType::NonConsumable:
        return "NonConsumable";
    case ProductType::Subscription:
        return "Subscription";
    }
    return "Consumable";
}

} // namespace twinspot
