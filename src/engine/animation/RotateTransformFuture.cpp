/*
 * Turns elapsed time into a blend between two stored angles and writes it as the node's local
 * rotation. Initialize has to come before each run, because completion releases the target.
 */
#include "engine/animation/RotateTransformFuture.h"

#include <cmath>

#include "engine/animation/AnimationTarget.h"
#include "engine/math/Mathf.h"

namespace twinspot {
namespace {

constexpr float DEG_TO_RAD = 0.017453292f;

} // namespace

float RotateTransformFuture::Nlerp(float a, float b, float t) {
    // Rotations about z as unit quaternions (w, z); the sum is normalised by atan2.
    float w0 = std::cos(a * DEG_TO_RAD * 0.5f);
    float z0 = std::sin(a * DEG_TO_RAD * 0.5f);
    float w1 = std::cos(b * DEG_TO_RAD * 0.5f);
    float z1 = std::sin(b * DEG_TO_RAD * 0.5f);
    // Negating a quaternion leaves its rotation unchanged, so a negative dot product is cured by
    // flipping one end, which selects the short arc. From 0 to 270 the dot product is about -0.71,
    // and the midpoint becomes -45 instead of 135.
    if (w0 * w1 + z0 * z1 < 0.0f) {
        w1 = -w1;
        z1 = -z1;
    }
    t = Mathf::Clamp01(t);
    const float w = w0 * (1.0f - t) + w1 * t;
    const float z = z0 * (1.0f - t) + z1 * t;
    // Into (-180, 180]: the same rotation as any turn of 360 more or less.
    float degrees = 2.0f * std::atan2(z, w) / DEG_TO_RAD;
    // Doubling the half angle can leave the range: with both ends at 270, atan2 yields 135
    // degrees, doubled to 270 and wrapped to -90.
    if (degrees > 180.0f) {
        degrees -= 360.0f;
    } else if (degrees <= -180.0f) {
        degrees += 360.0f;
    }
    return degrees;
}

RotateTransformFuture& RotateTransformFuture::Initialize(Node* node, float startRotation, float endRotation,
                                                         float time) {
    _transform = Ref<Node>(node);
    _startRotation = startRotation;
    _endRotation = endRotation;
    _time = time;
    return *this;
}

RotateTransformFuture& RotateTransformFuture::Initialize(Node* node, float endRotation, float time) {
    // The start is read now, so a rotation applied between this call and the run is overwritten by
    // OnRun.
    return Initialize(node, node != nullptr ? node->LocalRotation() : 0.0f, endRotation, time);
}

void RotateTransformFuture::OnRun() {
    RequireTarget(_transform).SetLocalRotation(_startRotation);
    StartTimer(_time);
}

void RotateTransformFuture::OnTimerTick(ITimer& ticking) {
    RequireTarget(_transform).SetLocalRotation(Nlerp(_startRotation, _endRotation, ticking.Elapsed() / _time));
}

void RotateTransformFuture::OnComplete() {
    TimerFuture::OnComplete();
    if (Node* node = _transform.Get()) {
        // Stores the end angle unwrapped: 270 stays 270, where Nlerp would give -90.
        node->SetLocalRotation(_endRotation);
    }
    _transform.Reset();
}

} // namespace twinspot
