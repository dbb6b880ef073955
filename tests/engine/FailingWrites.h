#pragma once

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace twinspot::test {

// Makes file writes in this process fail past a few bytes (EFBIG) for its lifetime. Unlike a read-only
// folder this also works for root, who ignores permission bits.
class FailingWrites {
public:
    static constexpr rlim_t LIMIT_BYTES = 8;

    FailingWrites() {
        ::getrlimit(RLIMIT_FSIZE, &_previous);
        _previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _previous;
        limit.rlim_cur = LIMIT_BYTES;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FailingWrites() {
        ::setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _previousHandler);
    }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

private:
    rlimit _previous{};
    void (*_previousHandler)(int) = nullptr;
};

} // namespace twinspot::test
