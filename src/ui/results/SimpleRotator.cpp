/*
 * Adds each frame's share of the turn to the node's current local angle.
 */
#include "ui/results/SimpleRotator.h"

#include "engine/frame/EngineClock.h"
#include "engine/scene/Node.h"

namespace twinspot {

void SimpleRotator::Update() {
    Node& node = GetNode();
    node.SetLocalRotation(node.LocalRotation() + _rotation * _currentSpeed * Time::DeltaTime());
}

} // namespace twinspot
