/*
 * Pairs the protocol's numeric error codes with the texts sent beside them. The number comes from
 * the enumerator's value and the text from ErrorName, so a new code needs an entry in both places.
 */
#pragma once

namespace twinspot::protocol {

// Numeric error codes of the backend protocol, named as the error texts of the envelope.
enum class ErrorCode : int {
    // These values travel as plain numbers, so changing one changes the protocol for whoever is at
    // the other end.
    InvalidParams = 1000,
    AccountNotFound = 1001,
    InvalidTitleId = 1004,
    AccountAlreadyLinked = 1011,
    LinkedAccountAlreadyClaimed = 1012,
    InvalidFacebookToken = 1013,
    AccountNotLinked = 1014,
    NameNotAvailable = 1058,
    NotAuthenticated = 1074,
    NotAuthorized = 1089,
    InternalServerError = 1110,
    ApiNotFound = 1123,
    InvalidContentType = 1144,
    StatisticVersionClosedForWrites = 1197,
    StatisticVersionInvalid = 1198,
    ApiClientRequestRateLimitExceeded = 1199,
    LeaderboardVersionNotAvailable = 1277,
    ValueAggregationOverflow = 1308,
    // Listed out of numeric order, which is harmless because each enumerator has an explicit
    // value.
    UsersAlreadyFriends = 1183,
};

// The error text that goes with a code in the envelope's "error" field.
inline const char* ErrorName(ErrorCode code) {
    // There is no default branch, so compilers that check enum switches can warn when a new
    // enumerator has no case here.
    switch (code) {
    case ErrorCode::InvalidParams: return "InvalidParams";
    case ErrorCode::AccountNotFound: return "AccountNotFound";
    case ErrorCode::InvalidTitleId: return "InvalidTitleId";
    case ErrorCode::AccountAlreadyLinked: return "AccountAlreadyLinked";
    case ErrorCode::LinkedAccountAlreadyClaimed: return "LinkedAccountAlreadyClaimed";
    case ErrorCode::InvalidFacebookToken: return "InvalidFacebookToken";
    case ErrorCode::AccountNotLinked: return "AccountNotLinked";
    case ErrorCode::NameNotAvailable: return "NameNotAvailable";
    case ErrorCode::NotAuthenticated: return "NotAuthenticated";
    case ErrorCode::NotAuthorized: return "NotAuthorized";
    case ErrorCode::InternalServerError: return "InternalServerError";
    // The text spells API in capitals, unlike the enumerator, so it can't be derived from the
    // enumerator's name. The rate limit code below differs in the same way.
    case ErrorCode::ApiNotFound: return "APINotFound";
    case ErrorCode::InvalidContentType: return "InvalidContentType";
    case ErrorCode::StatisticVersionClosedForWrites: return "StatisticVersionClosedForWrites";
    case ErrorCode::StatisticVersionInvalid: return "StatisticVersionInvalid";
    case ErrorCode::ApiClientRequestRateLimitExceeded: return "APIClientRequestRateLimitExceeded";
    case ErrorCode::LeaderboardVersionNotAvailable: return "LeaderboardVersionNotAvailable";
    case ErrorCode::ValueAggregationOverflow: return "ValueAggregationOverflow";
    case ErrorCode::UsersAlreadyFriends: return "UsersAlreadyFriends";
    }
    // Reached for a number cast to ErrorCode that matches no enumerator, such as 1002. Like the
    // other texts this is a string literal, which the caller must not free.
    return "Unknown";
}

} // namespace twinspot::protocol
