/*
 * Carries a failed call's error envelope to and from JSON, leaving out the details and the retry
 * delay when there are none.
 */
#pragma once

#include "protocol/JsonFieldIo.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace twinspot::protocol {

// The error envelope: {"code","status","error","errorCode","errorMessage","errorDetails"?,"retryAfterSeconds"?}.
struct ErrorResult {
    int Code = 0;
    std::string Status;
    std::string Error;
    // A plain int rather than the ErrorCode enum, so a number the enum lacks survives reading
    // unchanged.
    int ErrorCodeNumber = 0;
    std::string ErrorMessage;
    std::map<std::string, std::vector<std::string>> ErrorDetails;
    std::optional<int> RetryAfterSeconds;
};

inline void to_json(nlohmann::json& out, const ErrorResult& value) {
    out = {{"code", value.Code},
           {"status", value.Status},
           {"error", value.Error},
           {"errorCode", value.ErrorCodeNumber},
           {"errorMessage", value.ErrorMessage}};
    // An empty map is omitted entirely, so a reader can't tell empty details from none.
    if (!value.ErrorDetails.empty()) {
        out["errorDetails"] = value.ErrorDetails;
    }
    WriteField(out, "retryAfterSeconds", value.RetryAfterSeconds);
}

inline void from_json(const nlohmann::json& in, ErrorResult& value) {
    ReadField(in, "code", value.Code);
    ReadField(in, "status", value.Status);
    ReadField(in, "error", value.Error);
    ReadField(in, "errorCode", value.ErrorCodeNumber);
    ReadField(in, "errorMessage", value.ErrorMessage);
    // Read as a whole: if a single entry is not a list of strings, the conversion throws inside
    // ReadField and the map ends up empty.
    ReadField(in, "errorDetails", value.ErrorDetails);
    ReadField(in, "retryAfterSeconds", value.RetryAfterSeconds);
}

} // namespace twinspot::protocol
