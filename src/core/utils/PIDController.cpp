/*
 * Computes one controller step and carries the error and integral over to the next.
 */
#include "core/utils/PIDController.h"

namespace twinspot {

float PIDController::UpdatePID(float error, float dt) {
    const bool timePassed = dt != 0.0f;
    const float integral = timePassed ? _prevI + error * dt : _prevI;
    // Uses _prevError before it is overwritten below; the first step measures against an error of
    // 0.
    const float derivative = timePassed ? (error - _prevError) / dt : 0.0f;
    _prevError = error;
    _prevI = integral;
    return _kp * error + _ki * integral + _kd * derivative;
}

} // namespace twinspot
