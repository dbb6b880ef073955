#pragma once

#include <cstdint>

#include "userdata/data/RecordPart.h"

namespace twinspot {

enum class TutorialState : std::int32_t {
    Core = 0,
    MetaProfile = 1,
    AimTip = 2,
    MetaNextLevel = 3,
    CompassTip = 4,
    ZoomTip = 5,
    Tournament = 6,
    Finish = 7,
};

// The tutorial stage. The setter raises the dirty signal.
class TutorialData final : public RecordPart {
public:
    TutorialState State() const { return _state; }
    void SetState(TutorialState value);

private:
    TutorialState _state = TutorialState::Core;
};

} // namespace twinspot
