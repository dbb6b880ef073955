#pragma once

#include <cstdint>
#include <memory>

#include "assets/IAsset.h"
#include "core/futures/Future.h"

namespace twinspot {

// Completes when the asset's load has ended (inside Run when it already has). Pooled: take it with
// FuturePool::Take and Initialize it. The listener it leaves on the asset is tied to one run, so a late
// call never ends a later use of the pooled future.
class WaitAssetLoadingFuture final : public Future {
public:
    WaitAssetLoadingFuture& Initialize(std::shared_ptr<IAsset> asset) {
        _asset = std::move(asset);
        return *this;
    }

protected:
    void OnRun() override;
    void OnComplete() override { _asset = nullptr; }

private:
    std::shared_ptr<IAsset> _asset;
    std::uint64_t _runs = 0;
};

} // namespace twinspot
