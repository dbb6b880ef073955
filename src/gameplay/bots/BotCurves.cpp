#include "gameplay/bots/BotCurves.h"

#include <algorithm>
#include <cmath>

namespace twinspot {

// The clamps turn the infinities of a zero input into the curve's bound, as the model intends.
float RoundTimeFunction::Evaluate(float x) const { return std::pow(x, 10.0f); }

float PlayerMatchesFunction::Evaluate(float x) const {
    return std::clamp(std::pow(x, -2.0f) / -100.0f, -1.0f, 1.0f);
}

float BotMatchesFunction::Evaluate(float x) const { return std::clamp(std::pow(x, -2.0f) / 100.0f, 0.0f, 1.0f); }

float DifferenceWithPlayerFunction::Evaluate(float x) const {
    return std::min(0.25f * std::pow(2.0f, -2.0f * x), 1.0f);
}

float LastMatchWasFoundFunction::Evaluate(float x) const {
    if (x == 0.0f) {
        return -1.0f;
    }
    return std::clamp(-1.0f / x / 10.0f, -1.0f, 1.0f);
}

} // namespace twinspot
