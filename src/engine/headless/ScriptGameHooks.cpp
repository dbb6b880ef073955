/*
 * Holds one probe and one flag for the whole process, in function-local statics that are built on
 * first use.
 */
#include "engine/headless/ScriptGameHooks.h"

namespace twinspot {
namespace {

std::optional<ScriptGameHooks::PictureProbe>& Slot() {
    static std::optional<ScriptGameHooks::PictureProbe> probe;
    return probe;
}

bool& Expected() {
    static bool expected = false;
    return expected;
}

} // namespace

void ScriptGameHooks::SetProbeExpected(bool expected) { Expected() = expected; }
bool ScriptGameHooks::ProbeExpected() { return Expected(); }
void ScriptGameHooks::SetPictureProbe(PictureProbe probe) { Slot() = std::move(probe); }
void ScriptGameHooks::ClearPictureProbe() { Slot().reset(); }
// Points into the shared slot itself: fetch it anew rather than keep it, as ClearPictureProbe
// destroys what it points to.
const ScriptGameHooks::PictureProbe* ScriptGameHooks::Probe() { return Slot() ? &*Slot() : nullptr; }

} // namespace twinspot
