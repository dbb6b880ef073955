#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class IFuture;
class Image;

// The mark of a counted miss: fades in, stays a while, fades out and destroys itself.
class UIMissingIndicator final : public ComponentOf<UIMissingIndicator> {
public:
    UIMissingIndicator() = default;

    void SetTiming(float lifetime, float effectDuration);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    float _lifetime = 0.6f;
    float _effectDuration = 0.15f;
    Fresh<std::shared_ptr<IFuture>> _future;
};

} // namespace twinspot
