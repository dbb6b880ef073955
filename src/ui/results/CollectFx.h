#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace twinspot {

// A burst of sparkles from one element to another: fxAmount trails leave pauseBetweenSpawns apart; the
// callback runs when the last one has arrived.
class CollectFx final : public ComponentOf<CollectFx> {
public:
    void SetTrailTemplate(Node* trail) { _trailTemplate = trail; }
    void SetPoints(Node* start, Node* target) {
        _fxStart = start;
        _fxTarget = target;
    }
    void SetAmount(std::int32_t amount) { _fxAmount = amount; }
    void SetPauseBetweenSpawns(float seconds) { _pauseBetweenSpawns = seconds; }

    void Play(std::function<void()> callback);

private:
    Ref<Node> _trailTemplate;
    Ref<Node> _fxStart;
    Ref<Node> _fxTarget;
    std::int32_t _fxAmount = 10;
    float _pauseBetweenSpawns = 0.02f;
};

} // namespace twinspot
