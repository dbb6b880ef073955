/*
 * Two switches give an error code its HTTP status and a status its reason text.
 */
#include "service/ApiError.h"

namespace twinspot::server {

int HttpStatusOf(protocol::ErrorCode code) {
    switch (code) {
    case protocol::ErrorCode::NotAuthenticated: return 401;
    case protocol::ErrorCode::NotAuthorized: return 403;
    case protocol::ErrorCode::ApiNotFound: return 404;
    case protocol::ErrorCode::ApiClientRequestRateLimitExceeded: return 429;
    case protocol::ErrorCode::InternalServerError: return 500;
    // Codes without a case of their own, such as AccountNotFound or NameNotAvailable, are reported
    // as 400.
    default: return 400;
    }
}

const char* HttpStatusText(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "BadRequest";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "NotFound";
    case 405: return "MethodNotAllowed";
    case 413: return "RequestEntityTooLarge";
    case 429: return "TooManyRequests";
    case 503: return "ServiceUnavailable";
    // Unlisted statuses fall back by range: 502 reads "InternalServerError", 409 reads
    // "BadRequest".
    default: return status >= 500 ? "InternalServerError" : "BadRequest";
    }
}

} // namespace twinspot::server
