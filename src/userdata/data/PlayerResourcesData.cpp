/*
 * Balances live in a list, and a map from currency id to list index finds them without a scan. The
 * list has to be filled before `Initialize`, because loading and saving by id look only in the
 * map. A changed value is stored before the dirty signal goes out.
 */
#include "userdata/data/PlayerResourcesData.h"

#include <algorithm>

#include "userdata/data/ICurrencyRegistry.h"

namespace twinspot {

void PlayerResourcesData::Initialize() {
    // The registry receives this object next, so the map must already be built for its lookups.
    RebuildMap();
    if (_currencyRegistry != nullptr) {
        _currencyRegistry->Initialize(*this);
    }
}

float PlayerResourcesData::LoadResourceValue(const std::string& resourceId, float defaultAmount) const {
    const auto found = _resources.find(resourceId);
    return found == _resources.end() ? defaultAmount : _resourcesList[found->second].Value;
}

void PlayerResourcesData::SaveResourceValue(const std::string& resourceId, float value) {
    auto found = _resources.find(resourceId);
    if (found == _resources.end()) {
        // The size before the append is the index the new entry is about to get.
        found = _resources.emplace(resourceId, _resourcesList.size()).first;
        _resourcesList.push_back(ResourceData{resourceId, value});
    }
    _resourcesList[found->second].Value = value;
    RaiseDirty();
}

bool PlayerResourcesData::IsPurchaseGranted(const std::string& purchaseId) const {
    return std::ranges::find(_grantedPurchases, purchaseId) != _grantedPurchases.end();
}

void PlayerResourcesData::AddGrantedPurchase(const std::string& purchaseId) {
    if (!IsPurchaseGranted(purchaseId)) {
        _grantedPurchases.push_back(purchaseId);
        RaiseDirty();
    }
}

void PlayerResourcesData::SetLastEnergyRefillTimestamp(DateTime value) {
    _lastEnergyRefillTimestamp = value;
    RaiseDirty();
}

void PlayerResourcesData::SetInfinityEnergyStartTimestamp(DateTime value) {
    _infinityEnergyStartTimestamp = value;
    RaiseDirty();
}

void PlayerResourcesData::RebuildMap() {
    _resources.clear();
    for (std::size_t i = 0; i < _resourcesList.size(); ++i) {
        // With the same id at 0 and 2 the map ends with 2; entry 0 stays in the list but is not
        // reachable by id.
        _resources.insert_or_assign(_resourcesList[i].Type, i);
    }
}

} // namespace twinspot
