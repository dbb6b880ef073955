/*
 * Ends the future from a listener on the asset, or at once without an asset.
 */
#include "assets/WaitAssetLoadingFuture.h"

namespace twinspot {

void WaitAssetLoadingFuture::OnRun() {
    const std::uint64_t run = ++_runs;
    if (!_asset) {
        Complete();
        return;
    }
    // Completing clears _asset, possibly inside AddListener, so this copy keeps the asset alive.
    const auto asset = _asset;
    asset->AddListener([weak = std::weak_ptr<IFuture>(shared_from_this()), run](IAsset&) {
        const auto self = std::static_pointer_cast<WaitAssetLoadingFuture>(weak.lock());
        if (self && self->_runs == run && !self->IsDone() && !self->IsCancelled()) {
            self->Complete();
        }
    });
}

} // namespace twinspot
