#pragma once

#include "engine/scene/Object.h"
#include "ui/boosters/UiAimTip.h"
#include "ui/gameplay/IAimPurchase.h"

namespace twinspot {

// The miss-click window's way to buy an aim, bound before the booster bar exists (the window is built
// first and takes its collaborators when injected); the aim booster is handed over once it is built.
// Without it (or once it is destroyed) nothing can be bought.
class DeferredAimPurchase final : public IAimPurchase {
public:
    void SetTarget(UiAimTip* aim) { _aim = aim; }
    bool BuyTip(float price) override { return _aim && _aim->BuyTip(price); }

private:
    Ref<UiAimTip> _aim;
};

} // namespace twinspot
