/*
 * Stores the stage without checking its order, so it may also go back, then raises the dirty
 * signal.
 */
#include "userdata/data/TutorialData.h"

namespace twinspot {

void TutorialData::SetState(TutorialState value) {
    _state = value;
    RaiseDirty();
}

} // namespace twinspot
