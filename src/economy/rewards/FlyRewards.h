#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/flow/FutureWatcher.h"
#include "core/futures/IFuture.h"
#include "core/lifetime/DisposableObject.h"
#include "economy/rewards/FlyRewardInfo.h"
#include "engine/math/Vector3.h"

namespace twinspot {

class CurrencyManager;

// Presents rewards as a few icons flying from where the reward was shown to its balance display; the
// display bounces at every landing and the currency is earned when the first icon of a reward lands.
// Several lists may fly at once; Dispose (or CancelFlights) ends all of them.
class FlyRewards final : public DisposableObject {
public:
    struct Settings {
        std::int32_t fxFlyingCount = 5;
        float fxFlyingDelay = 0.2f;
        float fxFlyingTime = 0.5f;
        float bounceScaleFactor = 1.3f;
        float bounceScaleTime = 0.2f;
        float bezierCoefficient = 10.0f;
    };

    FlyRewards();
    explicit FlyRewards(Settings settings);
    // A copy (of the window that holds the flights) takes the settings, the icon template and the targets;
    // no flights.
    FlyRewards(const FlyRewards& other);
    ~FlyRewards() override;

    const Settings& GetSettings() const { return _settings; }
    void SetIconTemplate(Node* icon) { _iconTemplate = icon; }
    void SetCoinTarget(Node* target) { _coinTarget = target; }
    void SetRatingTarget(Node* target) { _ratingTarget = target; }
    void SetEnergyTarget(Node* target) { _energyTarget = target; }

    // Starts one sequence of launches per reward, all in parallel. The future (already running) completes
    // when the last icon of every reward was launched and its following pause has passed; the last
    // icons may still be in the air then.
    FuturePtr Run(CurrencyManager& currencyManager, Node& parent, const std::vector<FlyRewardInfo>& rewards);
    // Earns the reward's amount through the registry of the last run.
    void AddReward(const FlyRewardInfo& rewardInfo);
    // Cancels every running launch, flight and bounce and destroys the icons still present. A cancelled
    // flight still lands in the bookkeeping sense: the reward of a first icon in the air is earned.
    void CancelFlights();
    // Icons currently in the air.
    std::size_t IconCount() const;

    void Dispose() override;

private:
    Node* TargetFor(const FlyRewardInfo& reward) const;
    void Launch(const FlyRewardInfo& reward, std::int32_t index, Node* parent, Ref<Node> target, Vector3 targetScale);
    void Land(const Ref<Node>& icon, const FlyRewardInfo& reward, std::int32_t index, const Ref<Node>& target,
              Vector3 targetScale);

    Settings _settings;
    Ref<Node> _iconTemplate;
    Ref<Node> _coinTarget;
    Ref<Node> _ratingTarget;
    Ref<Node> _energyTarget;

    CurrencyManager* _currencyManager = nullptr;
    // A watcher's cancel is final, so every CancelFlights starts a new one.
    std::unique_ptr<FutureWatcher> _futureWatcher;
    std::vector<Ref<Node>> _icons;
    bool _cancelling = false;
};

} // namespace twinspot
