#pragma once

namespace twinspot {

// One response curve of the bot model.
class IMathFunction {
public:
    virtual ~IMathFunction() = default;
    virtual float Evaluate(float x) const = 0;
};

// Near 0 for most of the round, rising steeply towards 1 as its time runs out: x^10.
class RoundTimeFunction final : public IMathFunction {
public:
    float Evaluate(float x) const override;
};

// Negative (down to -1) while the player has found little: clamp(x^-2 / -100, -1, 1).
class PlayerMatchesFunction final : public IMathFunction {
public:
    float Evaluate(float x) const override;
};

// High (up to 1) while the bot has found little: clamp(x^-2 / 100, 0, 1).
class BotMatchesFunction final : public IMathFunction {
public:
    float Evaluate(float x) const override;
};

// Grows when the bot is behind the player: min(0.25 * 2^(-2x), 1).
class DifferenceWithPlayerFunction final : public IMathFunction {
public:
    float Evaluate(float x) const override;
};

// -1 just after a find, approaching 0 as time passes: clamp(-1 / x / 10, -1, 1).
class LastMatchWasFoundFunction final : public IMathFunction {
public:
    float Evaluate(float x) const override;
};

} // namespace twinspot
