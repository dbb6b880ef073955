#include "assets/WaitOperationFuture.h"

namespace twinspot {

void WaitOperationFuture::OnRun() {
    if (!_operation || _operation->IsDone()) {
        Complete();
        return;
    }
    _token = _operation->AddCompletedListener([this](AssetOperation&) {
        _token = 0;
        Complete();
    });
}

void WaitOperationFuture::OnComplete() {
    if (_operation && _token != 0) {
        _operation->RemoveCompletedListener(_token);
    }
    _token = 0;
    _operation = nullptr;
}

} // namespace twinspot
