/*
 * Rounds a proposed amount in one of four ways and lets the change go on: -2.5 becomes -3 with
 * ToLower and -2 with the other modes.
 */
#include "economy/currencies/IntegerCurrencyDecorator.h"

#include "core/utils/MathUtils.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace twinspot {
namespace {

// Truncation through a 32-bit integer: values that do not fit become the integer's minimum.
float CutToInt32(float value) {
    constexpr float limit = 2147483648.0f;
    // The test is written as a negated range so that NaN, which fails both comparisons, also takes
    // the fallback.
    if (!(value > -limit - 1.0f && value < limit)) {
        return -limit;
    }
    return std::trunc(value);
}

} // namespace

bool IntegerCurrencyDecorator::TrySet(float newAmount, float& decoratedAmount) {
    switch (_roundMode) {
    case RoundMode::Round:
        decoratedAmount = static_cast<float>(MathUtils::RoundToEven(newAmount));
        return true;
    case RoundMode::Cut:
        decoratedAmount = CutToInt32(newAmount);
        return true;
    case RoundMode::ToLower:
        decoratedAmount = std::floor(newAmount);
        return true;
    case RoundMode::ToUpper:
        decoratedAmount = std::ceil(newAmount);
        return true;
    }
    // Reached only when the mode holds a number outside the enumeration, for example through a
    // cast.
    throw std::out_of_range("IntegerCurrencyDecorator: unknown round mode " +
                            std::to_string(static_cast<std::int32_t>(_roundMode)));
}

} // namespace twinspot
