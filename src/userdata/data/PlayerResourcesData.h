#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "userdata/DateTime.h"
#include "userdata/data/RecordPart.h"

namespace twinspot {

class ICurrencyRegistry;

// One stored balance: a currency id and its amount.
struct ResourceData {
    std::string Type;
    float Value = 0.0f;
};

// Currency balances and the energy timers. The balances are a saved list plus a map from currency id to
// entry built by `Initialize` (a later entry with the same id wins in the map).
class PlayerResourcesData final : public RecordPart {
public:
    void SetCurrencyRegistry(ICurrencyRegistry* registry) { _currencyRegistry = registry; }
    // Builds the map, then lets the currency registry (when there is one) load its balances.
    void Initialize();

    float LoadResourceValue(const std::string& resourceId, float defaultAmount) const;
    // Creates the entry when the id has none, stores the value and raises the dirty signal.
    void SaveResourceValue(const std::string& resourceId, float value);

    // The moment of the next energy refill; the minimum value while never set.
    DateTime LastEnergyRefillTimestamp() const { return _lastEnergyRefillTimestamp; }
    void SetLastEnergyRefillTimestamp(DateTime value);
    DateTime InfinityEnergyStartTimestamp() const { return _infinityEnergyStartTimestamp; }
    void SetInfinityEnergyStartTimestamp(DateTime value);

    // The store purchases whose goods this record holds, by the game's purchase id: saved in the same
    // write as the balances they raised, so that a purchase is granted once whatever stops the game.
    bool IsPurchaseGranted(const std::string& purchaseId) const;
    void AddGrantedPurchase(const std::string& purchaseId);
    const std::vector<std::string>& GrantedPurchases() const { return _grantedPurchases; }
    std::vector<std::string>& MutableGrantedPurchases() { return _grantedPurchases; }

    const std::vector<ResourceData>& List() const { return _resourcesList; }
    // For reading the file: the list as stored, before `Initialize`.
    std::vector<ResourceData>& MutableList() { return _resourcesList; }

private:
    void RebuildMap();

    std::vector<ResourceData> _resourcesList;
    std::unordered_map<std::string, std::size_t> _resources;
    std::vector<std::string> _grantedPurchases;
    DateTime _lastEnergyRefillTimestamp;
    DateTime _infinityEnergyStartTimestamp;
    ICurrencyRegistry* _currencyRegistry = nullptr;
};

} // namespace twinspot
