#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/events/Connection.h"
#include "economy/daily/DailyRewardProgress.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "ui/daily/DailyRewardCard.h"
#include "ui/daily/DailyRewardMilestoneItem.h"
#include "ui/windows/WindowBase.h"

namespace twinspot {

class CurrencyManager;
class IUtcClock;
class LocalisationManager;
class PlayerProfile;
class PopupChain;
class RemoteConfigController;
struct GameplayFinishedSignal;
struct PlayButtonPressSignal;

// The daily-reward window. Entering the map queues it in the popup chain (through the map's popups)
// once a whole day has passed since the last reward; it shows the week of today's reward (seven cards), the four weekly milestones
// on a progress bar, and opens today's card. A tap collects the reward: it is credited together with
// the day's advance in one save, the bar moves to the next day, a milestone that is reached opens, and
// the window closes. It never opens over a match: a play press holds it back until the match is over.
class DailyRewardsSystem final : public ComponentOf<DailyRewardsSystem, WindowBase> {
public:
    static constexpr std::size_t CARD_COUNT = DailyRewardProgress::WEEK_DAYS;
    // Before today's card opens, and the card's own open animation.
    static constexpr float OPEN_DELAY = 1.5f;
    static constexpr float KEY_ANIMATION_OPEN_TIME = 0.5f;
    static constexpr float PROGRESS_TIME = 0.5f;
    static constexpr float MILESTONE_CLOSE_TIME = 0.4f;
    static constexpr float MILESTONE_OPEN_TIME = 0.6f;
    static constexpr float CLOSE_DELAY = 1.0f;
    static constexpr const char* TITLE_KEY = "daily_rewards.day";

    enum class Phase {
        Hidden,
        Appearing,
        Opening,
        WaitingForTap,
        Progressing,
        ClosingMilestone,
        OpeningMilestone,
        Closing
    };

    struct Services {
        PlayerProfile* profile = nullptr;
        const RemoteConfigController* config = nullptr;
        CurrencyManager* currencies = nullptr;
        PopupChain* popupChain = nullptr;
        const IUtcClock* clock = nullptr;
        const LocalisationManager* localisation = nullptr;
        SignalBus* signalBus = nullptr;
        // Whether a match is being played; may be empty.
        std::function<bool()> isMatchActive;
    };

    void Inject(Container& container);
    void SetServices(const Services& services);

    void SetWindow(Node* window) { _window = window; }
    void SetCards(std::vector<DailyRewardCard*> cards);
    void SetMilestones(std::vector<DailyRewardMilestoneItem*> milestones);
    // The bar whose anchor maximum y runs from 0 to 1 with the calendar.
    void SetMilestoneProgress(Node* bar) { _milestoneProgress = bar; }
    void SetProgressEffect(Node* effect) { _progressEffect = effect; }
    // Shown while the window waits for the tap that collects.
    void SetTapHint(Node* hint) { _tapHint = hint; }

    // Once: listens to the match's start and end and reads the progress.
    void Initialize();
    void Load();
    // What the map's popups ask on every entry to the map: this window when a reward is due, else
    // nothing (and the window stays hidden).
    WindowBase* OfferOnMapEntry();
    // Queues the window when a reward is due and it is neither queued nor open.
    void TryShowDailyReward();

    void Show() override;
    void Hide() override;
    // The tap that collects today's reward, while the window waits for it.
    void OnTap();

    Phase CurrentPhase() const { return _phase; }
    std::int32_t CurrentDay() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnPlayPressed(const PlayButtonPressSignal& signal);
    void OnGameplayFinished(const GameplayFinishedSignal& signal);
    bool IsMatchUnderway() const;
    // A reward is due, the calendar has its entry and the window is not open.
    bool IsDueToShow();
    void Layout();
    void SetProgress(float value);
    void Enter(Phase phase);
    DailyRewardMilestoneItem* Milestone(std::int32_t index) const;

    Services _services;
    Ref<Node> _window;
    std::vector<Ref<DailyRewardCard>> _cards;
    std::vector<Ref<DailyRewardMilestoneItem>> _milestones;
    Ref<Node> _milestoneProgress;
    Ref<Node> _progressEffect;
    Ref<Node> _tapHint;

    Fresh<std::unique_ptr<DailyRewardProgress>> _progress;
    Fresh<ConnectionList> _signals;
    Fresh<bool> _matchStarting;
    Fresh<bool> _initialized;
    Fresh<bool> _shown;
    Fresh<Phase> _phase;
    Fresh<float> _elapsed;
    Fresh<std::int32_t> _openedDay;
};

} // namespace twinspot
