#pragma once

#include "core/loop/CoroutineHandle.h"
#include "core/routines/Routine.h"

namespace twinspot {

class ICoroutineService {
public:
    virtual ~ICoroutineService() = default;
    // Runs the routine up to its first yield now and drives it from then on; returns its handle.
    virtual CoroutineHandle StartCoroutine(Routine routine) = 0;
};

} // namespace twinspot
