/*
 * Numbers the bot strengths from 0 without gaps, so they can index tables.
 */
#pragma once

#include <cstdint>

namespace twinspot {

enum class BotDifficulty : std::int32_t {
    SuperEasy = 0,
    Easy = 1,
    Normal = 2,
    Hard = 3,
    SuperHard = 4
};

inline constexpr int BOT_DIFFICULTY_COUNT = 5;

} // namespace twinspot
