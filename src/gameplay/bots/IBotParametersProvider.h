#pragma once

namespace twinspot {

// A source of the bot model's tunable values that may override the asset's own.
class IBotParametersProvider {
public:
    virtual ~IBotParametersProvider() = default;

    virtual bool IsPossible() const = 0;
    virtual bool UseLimits() const = 0;
    virtual float MinChanceLimit() const = 0;
    virtual float MaxChanceLimit() const = 0;
    virtual float RoundTimeCurvePower() const = 0;
    virtual float PlayerMatchCurvePower() const = 0;
    virtual float BotMatchCurvePower() const = 0;
    virtual float PrevMatchCurvePower() const = 0;
    virtual float DiffWithPlayerCurvePower() const = 0;
    virtual float MaxTimeBetweenMatches() const = 0;
    virtual float LastDiffPenalty() const = 0;
    virtual float SuperEasyCoefficient() const = 0;
    virtual float EasyCoefficient() const = 0;
    virtual float NormalCoefficient() const = 0;
    virtual float HardCoefficient() const = 0;
    virtual float SuperHardCoefficient() const = 0;
};

} // namespace twinspot
