/*
 * Run builds one sequence per reward, alternating launches and pauses. Each launch creates an icon
 * and starts its flight, and the flight's listener passes to Land, which removes the icon, bounces
 * the target and pays the reward for index 0. The futures started here go to one watcher and the
 * icons to one list, so CancelFlights can end both. The callbacks capture this object, which is
 * why disposal cancels them first.
 */
#include "economy/rewards/FlyRewards.h"

#include <algorithm>

#include "core/flow/CompositeFuture.h"
#include "core/flow/FutureUtils.h"
#include "core/futures/FuturePool.h"
#include "core/utils/MathUtils.h"
#include "economy/currencies/CurrencyConstants.h"
#include "economy/currencies/CurrencyManager.h"
#include "engine/animation/ScaleBounceTransformFuture.h"
#include "engine/animation/TranslatePositionEasingFuture.h"

namespace twinspot {

FlyRewards::FlyRewards() : FlyRewards(Settings{}) {}

FlyRewards::FlyRewards(Settings settings)
    : _settings(settings), _futureWatcher(std::make_unique<FutureWatcher>()) {}

// The watcher is created anew because it belongs to one object. The currency manager is not taken
// over either, so a copy pays nothing until its own Run.
FlyRewards::FlyRewards(const FlyRewards& other)
    : DisposableObject(), _settings(other._settings), _iconTemplate(other._iconTemplate),
      _coinTarget(other._coinTarget), _ratingTarget(other._ratingTarget), _energyTarget(other._energyTarget),
      _futureWatcher(std::make_unique<FutureWatcher>()) {}

FlyRewards::~FlyRewards() { Dispose(); }

// Any id other than the soft and rating currencies flies to the energy target, unknown ids
// included.
Node* FlyRewards::TargetFor(const FlyRewardInfo& reward) const {
    if (reward.currencyId == CurrencyConstants::SOFT) {
        return _coinTarget.Get();
    }
    if (reward.currencyId == CurrencyConstants::RATING) {
        return _ratingTarget.Get();
    }
    return _energyTarget.Get();
}

FuturePtr FlyRewards::Run(CurrencyManager& currencyManager, Node& parent, const std::vector<FlyRewardInfo>& rewards) {
    // Landings read this member when they pay, so the manager has to outlive the flights, and
    // icons still in the air from an earlier run pay into the manager given last.
    _currencyManager = &currencyManager;
    auto group = std::make_shared<CompositeFuture>();
    Node* parentNode = &parent;
    for (const FlyRewardInfo& reward : rewards) {
        Node* target = TargetFor(reward);
        // Read once per reward, before its launches, so that overlapping bounces all work from the
        // same scale instead of growing on top of each other.
        const Vector3 targetScale = target != nullptr ? target->LocalScale() : Vector3::One();
        auto sequence = std::make_shared<SequenceFuture>();
        // With the default of 5, an amount of 3 launches three icons and an amount of 100 launches
        // five. Zero or a negative amount launches none.
        const std::int32_t count = std::min(_settings.fxFlyingCount, reward.amount);
        for (std::int32_t i = 0; i < count; ++i) {
            // The reward is copied because the caller's list may be gone when a later step runs.
            // The target is held as a Ref, so its destruction is noticed, but the parent is a raw
            // pointer and must outlive the launches.
            sequence->AddFuture(FutureUtils::ActonFuture([this, reward, i, parentNode, targetRef = Ref<Node>(target),
                                                          targetScale] {
                Launch(reward, i, parentNode, targetRef, targetScale);
            }));
            // The pause also follows the last launch. By default the fifth icon starts at about
            // 0.8 s and the sequence ends at about 1.0 s, while that icon lands at about 1.3 s.
            sequence->AddFuture(FutureUtils::Wait(_settings.fxFlyingDelay, false));
        }
        group->AddFuture(sequence);
    }
    _futureWatcher->AddFuture(group);
    group->Run();
    return group;
}

void FlyRewards::Launch(const FlyRewardInfo& reward, std::int32_t index, Node* parent, Ref<Node> target,
                        Vector3 targetScale) {
    Node* iconTemplate = _iconTemplate.Get();
    Node* start = reward.startPosition.Get();
    if (iconTemplate == nullptr || start == nullptr) {
        // Nothing can fly; the reward is still paid, once, as a landing would.
        if (index == 0) {
            // Later indexes do not pay: index 0 has either paid here or pays through its own
            // landing, even if the template disappears between two launches.
            AddReward(reward);
        }
        return;
    }
    Node* icon = Node::Instantiate(*iconTemplate, parent);
    icon->SetActive(true);
    if (Image* image = icon->GetComponent<Image>(); image != nullptr && reward.origin) {
        image->SetSprite(reward.origin->GetSprite());
    }
    icon->SetPosition(start->Position());
    _icons.emplace_back(icon);

    const Vector2 from = start->Position().XY();
    // Without a target the flight ends where it began, but it still runs and lands, so the reward
    // is paid.
    const Vector2 to = target ? target->Position().XY() : from;
    auto flight = FuturePool::Take<TranslatePositionEasingFuture>();
    flight->Initialize(icon, from, to, EasingFunction::Ease::Linear,
                       MathUtils::GetBezierMovementFunction(Vector2{0.0f, -1.0f} * _settings.bezierCoefficient),
                       _settings.fxFlyingTime);
    // The listener carries everything Land needs by value, since the flight outlives this call. It
    // is attached before the flight runs so that no completion is missed.
    flight->AddListener([this, iconRef = Ref<Node>(icon), reward, index, target, targetScale](IFuture&) {
        Land(iconRef, reward, index, target, targetScale);
    });
    _futureWatcher->AddFuture(flight);
    flight->Run();
}

// Reached by finished and cancelled flights alike, so each step must cope with an icon or a target
// that is already gone.
void FlyRewards::Land(const Ref<Node>& icon, const FlyRewardInfo& reward, std::int32_t index, const Ref<Node>& target,
                      Vector3 targetScale) {
    if (Node* node = icon.Get()) {
        Node::Destroy(node);
    }
    // A node being destroyed can still be alive for a while, so the landed icon is matched by
    // identity as well as by dead references.
    std::erase_if(_icons, [&icon](const Ref<Node>& held) { return !held || held == icon; });
    // During a cancel the member already holds the new watcher, so a bounce started now would
    // survive the cancellation.
    if (Node* targetNode = target.Get(); targetNode != nullptr && !_cancelling) {
        auto bounce = FuturePool::Take<ScaleBounceTransformFuture>();
        bounce->Initialize(targetNode, targetScale, targetScale * _settings.bounceScaleFactor,
                           _settings.bounceScaleTime);
        _futureWatcher->AddFuture(bounce);
        bounce->Run();
    }
    // Only the first icon carries the amount: 100 shown as five icons adds 100, not 500.
    if (index == 0) {
        AddReward(reward);
    }
}

void FlyRewards::AddReward(const FlyRewardInfo& rewardInfo) {
    if (_currencyManager == nullptr || rewardInfo.amount <= 0 || rewardInfo.earned) {
        return;
    }
    if (Currency* currency = _currencyManager->GetCurrency(rewardInfo.currencyId)) {
        currency->Earn(static_cast<float>(rewardInfo.amount));
    }
}

void FlyRewards::CancelFlights() {
    // Landings run inside the cancel and may change a currency, so a listener that calls back here
    // must not start a second cancel.
    if (_cancelling) {
        return;
    }
    _cancelling = true;
    // The watcher is swapped before it is cancelled, so that landings triggered by the cancel find
    // a valid member that is not the one being emptied.
    auto watcher = std::move(_futureWatcher);
    _futureWatcher = std::make_unique<FutureWatcher>();
    watcher->CancelFutures();
    // Runs after the cancel because each landing erases from this list, which would break the
    // iteration. What is left here are icons whose flight did not land.
    for (const Ref<Node>& icon : _icons) {
        if (Node* node = icon.Get()) {
            Node::Destroy(node);
        }
    }
    _icons.clear();
    _cancelling = false;
}

std::size_t FlyRewards::IconCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(_icons, [](const Ref<Node>& icon) {
        return icon.IsAlive() && !icon->IsDestroying();
    }));
}

// The destructor calls this again, hence the guard. Cancelling can still pay a first icon's
// reward, so the currency manager must be alive at this point.
void FlyRewards::Dispose() {
    if (IsDisposed()) {
        return;
    }
    CancelFlights();
    DisposableObject::Dispose();
}

} // namespace twinspot
