/*
 * Writes lines to standard error one at a time under a mutex, dropping them while the process-wide
 * quiet flag is set.
 */
#include "service/ServerLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace twinspot::server {

namespace {
std::mutex g_mutex;
std::atomic<bool> g_quiet{false};
} // namespace

void ServerLog::Write(const std::string& line) {
    if (g_quiet.load()) {
        return;
    }
    const std::lock_guard lock(g_mutex);
    std::fprintf(stderr, "%s\n", line.c_str());
}

void ServerLog::SetQuiet(bool quiet) { g_quiet.store(quiet); }

} // namespace twinspot::server
