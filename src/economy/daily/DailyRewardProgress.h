#pragma once

#include <cstdint>
#include <vector>

#include "configs/ConfigRecords.h"
#include "userdata/DateTime.h"

namespace twinspot {

class CurrencyManager;
class DailyRewardData;
class IUtcClock;

// What a daily-reward card shows: a past day already taken, a future day, or today's reward.
enum class StatusRewardCard : std::int32_t {
    Opened = 0,
    Closed = 1,
    Waiting = 2
};

// The rules of the 28-day reward calendar and the player's place in it. The next reward is due once a
// whole day (24 hours, UTC, counted by truncation) has passed since the last opening; a clock moved
// back gives a negative count and so no reward. The calendar day only grows and stays on the last
// entry once it is reached. Taking a reward credits it and stores the new day and time together, so
// that one save holds both: a reward is never paid twice, however the clock moves.
class DailyRewardProgress {
public:
    static constexpr std::int32_t WEEK_DAYS = 7;
    static constexpr std::int32_t CALENDAR_DAYS = 28;
    static constexpr std::int32_t LAST_DAY = CALENDAR_DAYS - 1;
    static constexpr std::int32_t MILESTONE_COUNT = CALENDAR_DAYS / WEEK_DAYS;

    DailyRewardProgress(DailyRewardData& record, const IUtcClock& clock);

    // Reads the calendar day and the last opening from the record.
    void Load();

    std::int32_t CurrentDay() const { return _currentDay; }
    DateTime LastOpenTimestamp() const { return _lastOpenTimestamp; }
    // Whole days from the last opening to now; negative when the clock reads earlier.
    std::int64_t WholeDaysSinceLastOpen() const;
    bool IsRewardDue() const { return WholeDaysSinceLastOpen() > 0; }

    // When the reward is due and the calendar has today's entry: credits its rewards, advances the day,
    // stamps now and stores both in the record, and gives the rewards credited. Otherwise nothing.
    std::vector<RewardItemInfo> Collect(const DailyRewardsConfig& config, CurrencyManager& currencies);

    // The first calendar day of the week that holds currentDay.
    static std::int32_t WeekBase(std::int32_t currentDay);
    static StatusRewardCard CardStatus(std::int32_t calendarDay, std::int32_t currentDay);
    // The day after currentDay, staying on the last entry.
    static std::int32_t NextDay(std::int32_t currentDay);
    // Milestone i stands for calendar day 7 × i and is reached from that day on.
    static bool IsMilestoneReached(std::int32_t milestone, std::int32_t currentDay);
    // How far the progress bar reaches for a calendar day, 0 to 1.
    static float Progress(std::int32_t day);

private:
    DailyRewardData& _record;
    const IUtcClock& _clock;
    std::int32_t _currentDay = 0;
    DateTime _lastOpenTimestamp;
};

} // namespace twinspot
