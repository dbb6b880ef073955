/*
 * Pays a coin reward at most once, with a preference as the record that Gotten reads and Grant
 * sets.
 */
#include "services/backend/LinkPresent.h"

#include "economy/currencies/Currency.h"
#include "engine/prefs/PlayerPrefs.h"

namespace twinspot {

bool LinkPresent::Gotten() const { return _prefs.GetInt(PRESENT_KEY, 0) == 1; }

bool LinkPresent::Grant() {
    if (Gotten()) {
        return false;
    }
    // Set before the coins are earned, so a Grant made during Earn pays nothing.
    _prefs.SetInt(PRESENT_KEY, 1);
    _coins.Earn(REWARD);
    return true;
}

} // namespace twinspot
