#pragma once

namespace twinspot {

// A proportional-integral-derivative controller stepped with the error and the time since its last step.
class PIDController {
public:
    PIDController(float kp, float ki, float kd) : _kp(kp), _ki(ki), _kd(kd) {}

    float Kp() const { return _kp; }
    float Ki() const { return _ki; }
    float Kd() const { return _kd; }
    void SetKp(float value) { _kp = value; }
    void SetKi(float value) { _ki = value; }
    void SetKd(float value) { _kd = value; }

    // Kp * error + Ki * integral + Kd * derivative, with integral = previous integral + error * dt and
    // derivative = (error - previous error) / dt. A step with no time (dt == 0) has no derivative term
    // and adds nothing to the integral, instead of dividing by zero.
    float UpdatePID(float error, float dt);

private:
    float _kp;
    float _ki;
    float _kd;
    float _prevError = 0.0f;
    float _prevI = 0.0f;
};

} // namespace twinspot
