/*
 * Reads the time from its file on each call, or asks the fallback clock when no integer can be
 * read.
 */
#include "service/ServerClock.h"

#include <fstream>

namespace twinspot::server {

std::int64_t FileServerClock::NowMillis() const {
    std::ifstream in(_path);
    std::int64_t value = 0;
    if (in >> value) {
        return value;
    }
    return _fallback.NowMillis();
}

} // namespace twinspot::server
