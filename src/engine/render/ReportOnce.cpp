/*
 * Remembers each "component|path" pair in a set shared by the whole process and logs only when the
 * insert is new. The lock is released before logging.
 */
#include "engine/render/ReportOnce.h"

#include <mutex>
#include <set>

#include "core/log/Log.h"

namespace twinspot {

void ReportMissingOnce(std::string_view component, const std::string& path, std::string_view reason) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    {
        std::lock_guard lock(mutex);
        if (!reported.insert(std::string(component) + "|" + path).second) {
            return;
        }
    }
    Log::Error(component, "cannot load '" + path + "': " + std::string(reason));
}

} // namespace twinspot
