#pragma once

namespace twinspot {

// A saved field of the player record changed; the profile answers by writing "save.data".
struct PlayerProfileDirtySignal {};

} // namespace twinspot
