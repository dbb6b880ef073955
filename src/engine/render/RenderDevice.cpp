/*
 * Counts renderer ids up from 1, with 0 for none open; closing an older id leaves a newer one
 * current.
 */
#include "engine/render/RenderDevice.h"

namespace twinspot {
namespace {

std::uint64_t g_current = 0;
std::uint64_t g_last = 0;

} // namespace

std::uint64_t RenderDevice::CurrentId() { return g_current; }

std::uint64_t RenderDevice::Open() {
    g_current = ++g_last;
    return g_current;
}

void RenderDevice::Close(std::uint64_t id) {
    if (g_current == id) {
        g_current = 0;
    }
}

} // namespace twinspot
