/*
 * Runs the daily reward window from the decision to show it to its closing. OfferOnMapEntry and
 * the end of a match ask IsDueToShow; the popup chain or the caller then gets the window, and Show
 * checks again before opening. From there Update steps through timed phases: appearing, opening,
 * waiting for the tap, progress, an optional milestone pair and closing. OnTap pays the reward and
 * is the only way out of the waiting phase apart from Hide. _openedDay fixes the day being shown
 * for all phases, and Initialize must have created _progress before anything can open.
 */
#include "ui/daily/DailyRewardsSystem.h"

#include <algorithm>

#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/easing/EasingFunction.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/time/IUtcClock.h"
#include "economy/currencies/CurrencyManager.h"
#include "engine/frame/EngineClock.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/states/GameplayController.h"
#include "ui/localisation/LocalisationManager.h"
#include "ui/windows/PopupChain.h"
#include "userdata/PlayerProfile.h"

namespace twinspot {
namespace {

constexpr const char* LOG_TAG = "DailyRewardsSystem";

// Share of a phase that has passed, capped at 1. A duration of zero counts as finished at once,
// which also avoids the division.
float Fraction(float elapsed, float duration) { return duration > 0.0f ? std::min(elapsed / duration, 1.0f) : 1.0f; }

} // namespace

// Services that cannot be resolved stay null; the methods that use them check for that and do less
// or nothing.
void DailyRewardsSystem::Inject(Container& container) {
    WindowBase::Inject(container);
    Services services;
    services.profile = container.TryResolve<PlayerProfile>().get();
    services.config = container.TryResolve<RemoteConfigController>().get();
    services.currencies = container.TryResolve<CurrencyManager>().get();
    services.popupChain = container.TryResolve<PopupChain>().get();
    services.clock = container.TryResolve<IUtcClock>().get();
    services.localisation = container.TryResolve<LocalisationManager>().get();
    services.signalBus = signalBus;
    if (const auto gameplay = container.TryResolve<GameplayController>()) {
        // Without a gameplay controller this function stays empty, and IsMatchUnderway goes by
        // _matchStarting alone.
        services.isMatchActive = [gameplay] { return gameplay->GameActive(); };
    }
    SetServices(services);
}

void DailyRewardsSystem::SetServices(const Services& services) {
    _services = services;
    if (services.signalBus != nullptr) {
        signalBus = services.signalBus;
    }
}

void DailyRewardsSystem::SetCards(std::vector<DailyRewardCard*> cards) {
    _cards.assign(cards.begin(), cards.end());
}

void DailyRewardsSystem::SetMilestones(std::vector<DailyRewardMilestoneItem*> milestones) {
    _milestones.assign(milestones.begin(), milestones.end());
}

// Takes effect once. If the profile or the clock is missing, _initialized stays false, so the next
// map entry tries again.
void DailyRewardsSystem::Initialize() {
    if (_initialized) {
        return;
    }
    if (_services.profile == nullptr || _services.clock == nullptr) {
        Log::Error(LOG_TAG, "no player profile or clock: daily rewards are off");
        return;
    }
    _initialized = true;
    _progress = std::make_unique<DailyRewardProgress>(_services.profile->Data().DailyReward, *_services.clock);
    if (SignalBus* bus = _services.signalBus) {
        if (bus->IsDeclared<PlayButtonPressSignal>()) {
            _signals.Add(bus->Subscribe<PlayButtonPressSignal>(this, &DailyRewardsSystem::OnPlayPressed));
            _signals.Add(bus->Subscribe<GameplayFinishedSignal>(this, &DailyRewardsSystem::OnGameplayFinished));
        }
    }
    Load();
}

void DailyRewardsSystem::Load() {
    if (_progress) {
        _progress->Load();
    }
}

// Returns this window if a reward is to be shown now, otherwise null. A play press that led to no
// running match is forgotten here; left set, _matchStarting would make Show refuse to open.
WindowBase* DailyRewardsSystem::OfferOnMapEntry() {
    if (!(_services.isMatchActive && _services.isMatchActive())) {
        _matchStarting = false;
    }
    Initialize();
    return IsDueToShow() ? this : nullptr;
}

// Covers the time between the press and the moment the gameplay controller reports an active
// match.
void DailyRewardsSystem::OnPlayPressed(const PlayButtonPressSignal&) { _matchStarting = true; }

void DailyRewardsSystem::OnGameplayFinished(const GameplayFinishedSignal&) {
    // The match screen is gone: the map is in front again.
    _matchStarting = false;
    TryShowDailyReward();
}

bool DailyRewardsSystem::IsMatchUnderway() const {
    return _matchStarting || (_services.isMatchActive && _services.isMatchActive());
}

void DailyRewardsSystem::TryShowDailyReward() {
    // The check with the chain keeps the window from being queued twice.
    if (IsDueToShow() && _services.popupChain != nullptr && !_services.popupChain->IsScheduledOrOpen(this)) {
        _services.popupChain->Schedule(this);
    }
}

// Reloads the progress, then answers whether a reward is due, has a calendar entry and is not on
// screen already. It is not a pure query: it may also switch the window's node off.
bool DailyRewardsSystem::IsDueToShow() {
    if (!_progress) {
        return false;
    }
    Load();
    const DateTime now = DateTime::FromUtcTime(_services.clock->UtcNow());
    Log::Info(LOG_TAG, "now " + now.ToRoundTripString() + ", last reward " +
                           _progress->LastOpenTimestamp().ToRoundTripString());
    if (!_progress->IsRewardDue()) {
        // A window that is open is left alone, since it may still be playing the phases that
        // follow the payment.
        if (!_shown) {
            if (Node* window = _window.Get()) {
                window->SetActive(false);
            }
        }
        return false;
    }
    // CurrentDay counts from 0 and indexes the entries directly, so with 28 entries day 27 is the
    // last one accepted.
    const bool hasEntry = _services.config != nullptr && _services.config->DataLoaded &&
                          static_cast<std::size_t>(_progress->CurrentDay()) < _services.config->DailyRewardsConfig.items.size();
    if (!hasEntry) {
        Log::Error(LOG_TAG, "the reward calendar has no entry for day " + std::to_string(_progress->CurrentDay()));
        return false;
    }
    return !_shown;
}

std::int32_t DailyRewardsSystem::CurrentDay() const { return _progress ? _progress->CurrentDay() : 0; }

DailyRewardMilestoneItem* DailyRewardsSystem::Milestone(std::int32_t index) const {
    // Milestone i (from 1) stands for day 7 × i.
    const auto slot = static_cast<std::size_t>(index - 1);
    return index >= 1 && slot < _milestones.size() ? _milestones[slot].Get() : nullptr;
}

// Sets every card, milestone and the bar to the state before the tap. It uses _progress and the
// config unchecked, so the caller must have made sure of both, as Show does.
void DailyRewardsSystem::Layout() {
    const std::int32_t currentDay = _progress->CurrentDay();
    const std::int32_t weekBase = DailyRewardProgress::WeekBase(currentDay);
    const auto& entries = _services.config->DailyRewardsConfig.items;
    // Without localisation the title is the bare day number.
    const std::string pattern =
        _services.localisation != nullptr ? _services.localisation->GetLocalization(TITLE_KEY) : std::string("{0}");
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        DailyRewardCard* card = _cards[i].Get();
        const auto day = weekBase + static_cast<std::int32_t>(i);
        if (card == nullptr) {
            continue;
        }
        // Days past the end of the calendar hide their card instead of reading beyond the entries.
        if (static_cast<std::size_t>(day) >= entries.size()) {
            card->GetNode().SetActive(false);
            continue;
        }
        card->GetNode().SetActive(true);
        // Undoes the enlargement of the opening phase, which remains if the window was hidden
        // before the card was opened.
        card->GetNode().SetLocalScale(1.0f);
        card->Initialize(entries[static_cast<std::size_t>(day)], DailyRewardProgress::CardStatus(day, currentDay), pattern);
    }
    for (std::int32_t i = 1; i <= static_cast<std::int32_t>(_milestones.size()); ++i) {
        if (DailyRewardMilestoneItem* milestone = Milestone(i)) {
            milestone->SetReached(DailyRewardProgress::IsMilestoneReached(i, currentDay));
        }
    }
    SetProgress(DailyRewardProgress::Progress(currentDay));
    if (Node* effect = _progressEffect.Get()) {
        effect->SetActive(false);
    }
    if (Node* hint = _tapHint.Get()) {
        hint->SetActive(false);
    }
}

// Moves only the vertical anchor, so the bar grows in height and keeps its width.
void DailyRewardsSystem::SetProgress(float value) {
    if (Node* bar = _milestoneProgress.Get()) {
        bar->SetAnchorMax({bar->AnchorMax().x, value});
    }
}

// Checks everything anew, because time may have passed since the window was scheduled. An early
// return leaves _shown and the phase untouched.
void DailyRewardsSystem::Show() {
    if (!_progress || _services.config == nullptr || !_progress->IsRewardDue()) {
        // The clock moved back while the window waited in the chain: nothing is due any more.
        return;
    }
    if (IsMatchUnderway()) {
        // A match is starting or being played: the window waits until the map is in front again.
        return;
    }
    // The day is kept apart from _progress so that the later phases still refer to the opened card
    // whatever Collect does to the progress.
    _openedDay = _progress->CurrentDay();
    Layout();
    if (Node* window = _window.Get()) {
        window->SetActive(true);
    }
    _shown = true;
    WindowBase::Show();
    Log::Info(LOG_TAG, "shows the reward of day " + std::to_string(_openedDay + 1));
    Enter(Phase::Appearing);
}

// Each phase is timed from zero; time by which the last one overran is dropped.
void DailyRewardsSystem::Enter(Phase phase) {
    _phase = phase;
    _elapsed = 0.0f;
}

// Accepts a tap only in the waiting phase. Leaving that phase at the end makes further taps do
// nothing, so one showing pays once.
void DailyRewardsSystem::OnTap() {
    if (_phase != Phase::WaitingForTap || !_progress || _services.currencies == nullptr) {
        return;
    }
    if (!_progress->IsRewardDue()) {
        // The clock moved back while the window waited for the tap: nothing is paid, nothing opens.
        Hide();
        return;
    }
    // Payment comes before the remaining animation, so closing the window early does not cost the
    // player the reward.
    _progress->Collect(_services.config->DailyRewardsConfig, *_services.currencies);
    // Cards cover one week, so the day is reduced to its place in it: with seven days, day index 9
    // is in slot 2.
    const auto slot = static_cast<std::size_t>(_openedDay % DailyRewardProgress::WEEK_DAYS);
    if (slot < _cards.size()) {
        if (DailyRewardCard* card = _cards[slot].Get()) {
            card->GetNode().SetLocalScale(1.0f);
            card->Open();
        }
    }
    if (Node* hint = _tapHint.Get()) {
        hint->SetActive(false);
    }
    if (Node* effect = _progressEffect.Get()) {
        effect->SetActive(true);
    }
    Enter(Phase::Progressing);
}

void DailyRewardsSystem::Update() {
    if (_phase == Phase::Hidden) {
        return;
    }
    _elapsed += Time::DeltaTime();
    const std::int32_t next = _openedDay + 1;
    switch (_phase) {
    case Phase::Hidden:
        return;
    case Phase::Appearing:
        if (_elapsed >= OPEN_DELAY) {
            Enter(Phase::Opening);
        }
        return;
    case Phase::Opening: {
        // Today's card lifts and pulses, then waits for the tap.
        const auto slot = static_cast<std::size_t>(_openedDay % DailyRewardProgress::WEEK_DAYS);
        const float t = Fraction(_elapsed, KEY_ANIMATION_OPEN_TIME);
        if (slot < _cards.size()) {
            if (DailyRewardCard* card = _cards[slot].Get()) {
                // Ease-out-back overshoots its end value, so the card swells past 1.12 before
                // settling there.
                card->GetNode().SetLocalScale(EasingFunction::EaseOutBack(1.0f, 1.12f, t));
            }
        }
        if (t >= 1.0f) {
            if (Node* hint = _tapHint.Get()) {
                hint->SetActive(true);
            }
            Enter(Phase::WaitingForTap);
        }
        return;
    }
    case Phase::WaitingForTap:
        return;
    case Phase::Progressing: {
        const float t = Fraction(_elapsed, PROGRESS_TIME);
        // The bar moves from the opened day's value to the next day's, both computed from
        // _openedDay rather than from the already updated progress.
        SetProgress(EasingFunction::Linear(DailyRewardProgress::Progress(_openedDay), DailyRewardProgress::Progress(next), t));
        if (t >= 1.0f) {
            if (Node* effect = _progressEffect.Get()) {
                effect->SetActive(false);
            }
            // A milestone follows when the opened day completes a week: day index 6 gives next =
            // 7, hence milestone 1. The two milestone phases use the item without a null check, so
            // they must be entered only after this test.
            Enter(next % DailyRewardProgress::WEEK_DAYS == 0 && Milestone(next / DailyRewardProgress::WEEK_DAYS) != nullptr
                      ? Phase::ClosingMilestone
                      : Phase::Closing);
        }
        return;
    }
    case Phase::ClosingMilestone: {
        DailyRewardMilestoneItem* milestone = Milestone(next / DailyRewardProgress::WEEK_DAYS);
        const float t = Fraction(_elapsed, MILESTONE_CLOSE_TIME);
        if (Node* box = milestone->BoxImage()) {
            box->SetLocalScale(EasingFunction::EaseInQuart(1.0f, 0.0f, t));
        }
        if (t >= 1.0f) {
            // SetReached puts the icon at full size, so the zero scale must be set after it; in
            // the other order the icon would appear at once instead of growing.
            milestone->SetReached(true);
            if (Node* icon = milestone->AcceptedIcon()) {
                icon->SetLocalScale(0.0f);
            }
            Enter(Phase::OpeningMilestone);
        }
        return;
    }
    case Phase::OpeningMilestone: {
        DailyRewardMilestoneItem* milestone = Milestone(next / DailyRewardProgress::WEEK_DAYS);
        const float t = Fraction(_elapsed, MILESTONE_OPEN_TIME);
        if (Node* icon = milestone->AcceptedIcon()) {
            icon->SetLocalScale(EasingFunction::EaseInOutBack(0.0f, 1.0f, t));
        }
        if (t >= 1.0f) {
            Enter(Phase::Closing);
        }
        return;
    }
    case Phase::Closing:
        // Leaves the finished state on screen for a moment before the window goes.
        if (_elapsed >= CLOSE_DELAY) {
            Hide();
        }
        return;
    }
}

// Can be called when nothing is open: the base class is told only about a window that Show really
// opened.
void DailyRewardsSystem::Hide() {
    Enter(Phase::Hidden);
    if (Node* window = _window.Get()) {
        window->SetActive(false);
    }
    if (_shown) {
        // Cleared before the base call, so code reached from there already sees the window as
        // closed.
        _shown = false;
        WindowBase::Hide();
    }
}

// Ends the subscriptions, so the bus no longer calls into this window.
void DailyRewardsSystem::OnDestroy() { _signals.Clear(); }

} // namespace twinspot
