/*
 * Tells a bot from the human player among the participants.
 */
#pragma once

#include <cstdint>

namespace twinspot {

enum class OpponentType : std::int32_t {
    Bot = 0,
    Player = 1
};

} // namespace twinspot
