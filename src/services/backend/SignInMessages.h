#pragma once

#include <string>

namespace twinspot {

struct PlayFabError;

// What the sign-in windows tell the player when a sign-in goes wrong: localisation keys.
namespace SignInMessages {

inline constexpr const char* TOKEN_REFUSED = "signin.error.token";
inline constexpr const char* OFFLINE = "signin.error.offline";
inline constexpr const char* FAILED = "signin.error.failed";
inline constexpr const char* PROGRESS = "signin.error.progress";

// The message for a refused backend call: a refused token, no connection, or a plain failure.
std::string For(const PlayFabError& error);

} // namespace SignInMessages
} // namespace twinspot
