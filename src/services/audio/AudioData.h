#pragma once

#include <string>
#include <vector>

#include "services/audio/ClipData.h"

namespace twinspot {

// A named sound group as authored: one of its clips is picked at random per play.
struct AudioData {
    std::string Id;
    std::vector<ClipData> Clips;
};

} // namespace twinspot
