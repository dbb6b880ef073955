/*
 * Decides when a daily reward is due, pays it and moves the player along the calendar. Load fills
 * the day and the last opening from the record and has to run first; Collect then works on these
 * copies and writes both back in one call. The static functions hold the calendar arithmetic and
 * need no state.
 */
#include "economy/daily/DailyRewardProgress.h"

#include <algorithm>

#include "core/log/Log.h"
#include "core/time/IUtcClock.h"
#include "economy/currencies/Currency.h"
#include "economy/currencies/CurrencyManager.h"
#include "userdata/data/DailyRewardData.h"

namespace twinspot {

DailyRewardProgress::DailyRewardProgress(DailyRewardData& record, const IUtcClock& clock)
    : _record(record), _clock(clock) {}

void DailyRewardProgress::Load() {
    _currentDay = std::clamp(_record.CurrentDayInRow(), 0, LAST_DAY);
    const auto last = DateTime::FromBinary(_record.LastTimeReward());
    // An unreadable stored time becomes the earliest date, which makes a reward due at once.
    _lastOpenTimestamp = last ? *last : DateTime::MinValue();
}

std::int64_t DailyRewardProgress::WholeDaysSinceLastOpen() const {
    const DateTime now = DateTime::FromUtcTime(_clock.UtcNow());
    // Integer division drops the remainder: 23 hours give 0 and 47 hours give 1.
    return (now.TicksCount() - _lastOpenTimestamp.TicksCount()) / DateTime::TICKS_PER_DAY;
}

std::vector<RewardItemInfo> DailyRewardProgress::Collect(const DailyRewardsConfig& config, CurrencyManager& currencies) {
    if (!IsRewardDue()) {
        return {};
    }
    // Checked before anything is credited, so a calendar that is too short leaves the day and time
    // as they were.
    if (static_cast<std::size_t>(_currentDay) >= config.items.size()) {
        Log::Error("DailyRewardProgress", "the calendar has no entry for day " + std::to_string(_currentDay));
        return {};
    }
    std::vector<RewardItemInfo> credited;
    for (const RewardItemInfo& reward : config.items[static_cast<std::size_t>(_currentDay)].items) {
        Currency* currency = currencies.GetCurrency(reward.type);
        if (currency == nullptr || reward.amount <= 0) {
            // A skipped reward does not hold up the others, and the day still advances.
            continue;
        }
        currency->Earn(static_cast<float>(reward.amount));
        credited.push_back(reward);
    }
    _lastOpenTimestamp = DateTime::FromUtcTime(_clock.UtcNow());
    _currentDay = NextDay(_currentDay);
    _record.Set(_currentDay, _lastOpenTimestamp.ToBinary());
    return credited;
}

// Day 16 gives 16 / 7 = 2 full weeks, so its week starts at day 14.
std::int32_t DailyRewardProgress::WeekBase(std::int32_t currentDay) { return currentDay / WEEK_DAYS * WEEK_DAYS; }

StatusRewardCard DailyRewardProgress::CardStatus(std::int32_t calendarDay, std::int32_t currentDay) {
    if (calendarDay < currentDay) {
        return StatusRewardCard::Opened;
    }
    return calendarDay == currentDay ? StatusRewardCard::Waiting : StatusRewardCard::Closed;
}

std::int32_t DailyRewardProgress::NextDay(std::int32_t currentDay) {
    // Day 26 moves to 27, and 27 stays there.
    return currentDay >= LAST_DAY - 1 ? LAST_DAY : currentDay + 1;
}

bool DailyRewardProgress::IsMilestoneReached(std::int32_t milestone, std::int32_t currentDay) {
    return currentDay >= WEEK_DAYS * milestone;
}

float DailyRewardProgress::Progress(std::int32_t day) {
    return std::clamp(static_cast<float>(day) / static_cast<float>(CALENDAR_DAYS), 0.0f, 1.0f);
}

} // namespace twinspot
