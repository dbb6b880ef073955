#pragma once

#include <map>
#include <string>
#include <vector>

namespace twinspot {

// A failed backend call: the protocol's error envelope, or a call that got no answer (HttpCode 0).
struct PlayFabError {
    int HttpCode = 0;
    std::string HttpStatus;
    std::string Error;
    int ErrorCode = 0;
    std::string ErrorMessage;
    std::map<std::string, std::vector<std::string>> ErrorDetails;

    // One line for the log: the operation, the error name and code, the message and the field details.
    std::string GenerateErrorReport(const std::string& operation) const;
};

} // namespace twinspot
