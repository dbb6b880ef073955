#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/events/Event.h"

namespace twinspot {

// The kind of a store product, as the configuration numbers it.
enum class ProductType {
    Consumable = 0,
    NonConsumable = 1,
    Subscription = 2
};

// "Consumable", "NonConsumable" or "Subscription".
const char* ProductTypeName(ProductType type);

// One product of the catalogue handed to the store.
struct StoreProduct {
    std::string id;
    std::string name;
    ProductType kind = ProductType::Consumable;
    // The reference price, invariant-culture text.
    std::string price;
};

// What the store reports of a product: its localised price and the ISO 4217 code of its currency.
struct StoreProductInfo {
    double localizedPrice = 0.0;
    std::string isoCurrencyCode;
};

// One purchase: the game's own id for it and the product bought.
struct StorePurchase {
    std::string purchaseId;
    std::string productId;
};

// Why a purchase did not go through; nothing was charged for any of these.
struct StoreFailure {
    enum class Reason {
        UserCancelled,
        PaymentDeclined,
        ProductUnavailable,
        PurchasingUnavailable
    };

    Reason reason = Reason::PaymentDeclined;
    std::string message;
};

// The app store's billing as the game uses it. A charged purchase stays unfinished until the game says
// it has granted the goods (FinishPurchase); the unfinished ones are handed out again at the next start,
// so that a purchase charged just before the game stopped is still granted. Events come on the main thread.
class IStore {
public:
    using CompletedEvent = Event<const StorePurchase&>;
    using FailedEvent = Event<const StorePurchase&, const StoreFailure&>;

    virtual ~IStore() = default;

    virtual void SetCatalogue(std::vector<StoreProduct> products) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // Starts buying the product; the outcome comes as one of the two events, or never (a store that does
    // not answer).
    virtual void Buy(const std::string& productId, const std::string& purchaseId) = 0;
    virtual std::optional<StoreProductInfo> GetProductInfo(const std::string& productId) const = 0;
    // Charged purchases whose goods the game has not confirmed yet.
    virtual std::vector<StorePurchase> UnfinishedPurchases() const = 0;
    // The goods of the purchase are granted and saved: the store forgets it.
    virtual void FinishPurchase(const std::string& purchaseId) = 0;
    // The game stopped waiting for the purchase: a store that can still withdraw it does so.
    virtual void Abandon(const std::string& purchaseId) = 0;

    virtual CompletedEvent::Sink PurchaseCompleted() = 0;
    virtual FailedEvent::Sink PurchaseFailed() = 0;
};

} // namespace twinspot
