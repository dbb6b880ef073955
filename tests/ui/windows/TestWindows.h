#pragma once

#include "ui/windows/WindowBase.h"

namespace twinspot::testing {

// Windows that only announce themselves; Shown counts the calls that reached them.
class ShopWindow : public ComponentOf<ShopWindow, WindowBase> {
public:
    void Show() override {
        ++shown;
        WindowBase::Show();
    }
    int shown = 0;
};

class BoosterShopWindow final : public ComponentOf<BoosterShopWindow, ShopWindow> {};

class RewardWindow final : public ComponentOf<RewardWindow, WindowBase> {
public:
    void Show() override {
        ++shown;
        WindowBase::Show();
    }
    int shown = 0;
};

} // namespace twinspot::testing
