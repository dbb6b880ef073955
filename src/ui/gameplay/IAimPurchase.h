#pragma once

namespace twinspot {

// Buys an aim with coins while the miss-click window stands in front of the match: the aim booster shows
// one and takes the price when the player has the coins (true); otherwise it sends the player to the coin
// shop (false).
class IAimPurchase {
public:
    virtual ~IAimPurchase() = default;

    virtual bool BuyTip(float price) = 0;
};

} // namespace twinspot
