#pragma once

#include <string>
#include <string_view>

namespace twinspot {

// Which of two player records a signed-in device keeps when its own record and the one saved for the
// player's social account differ. The record with more progress (the later last completed level) wins; on
// equal progress this device's record stays. The kept record's coin balance is the larger of the two, because
// a record does not tell bought coins from earned ones: keeping the larger balance is the only way never to
// lose coins paid for on either device.
class ProgressMerge {
public:
    enum class Kept {
        Local,
        Remote
    };

    struct Result {
        Kept kept = Kept::Local;
        // The kept record (with the coin balance settled) as "save.data" JSON; empty when `error` is set.
        std::string json;
        // Why the remote record could not be read; the local record is then kept as it is.
        std::string error;
    };

    static Result Merge(std::string_view localJson, std::string_view remoteJson);
};

} // namespace twinspot
