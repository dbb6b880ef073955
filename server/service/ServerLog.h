#pragma once

#include <string>

namespace twinspot::server {

// One line per message on standard error, whole lines even from many threads. Callers never pass tickets, tokens
// or keys.
class ServerLog {
public:
    static void Write(const std::string& line);
    static void SetQuiet(bool quiet);
};

} // namespace twinspot::server
