#pragma once

#include "protocol/ErrorCodes.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace twinspot::server {

using FieldErrors = std::map<std::string, std::vector<std::string>>;

// A failed call as the protocol reports it. Thrown inside the service, turned into the error envelope at the edge.
class ApiError : public std::runtime_error {
public:
    ApiError(protocol::ErrorCode code, const std::string& message, FieldErrors details = {})
        : std::runtime_error(message), _code(code), _details(std::move(details)) {}

    protocol::ErrorCode Code() const { return _code; }
    const FieldErrors& Details() const { return _details; }
    std::optional<int> RetryAfterSeconds() const { return _retryAfter; }
    std::optional<int> HttpStatusOverride() const { return _httpStatus; }

    ApiError& WithRetryAfter(int seconds) {
        _retryAfter = seconds;
        return *this;
    }
    ApiError& WithHttpStatus(int status) {
        _httpStatus = status;
        return *this;
    }

private:
    protocol::ErrorCode _code;
    FieldErrors _details;
    std::optional<int> _retryAfter;
    std::optional<int> _httpStatus;
};

// The HTTP status of an error code and its reason text.
int HttpStatusOf(protocol::ErrorCode code);
const char* HttpStatusText(int status);

} // namespace twinspot::server
