#include "services/backend/SignInMessages.h"

#include "platform/backend/client/PlayFabError.h"
#include "protocol/ErrorCodes.h"

namespace twinspot::SignInMessages {

std::string For(const PlayFabError& error) {
    // Facebook's refusal has a code of its own; the other providers' tokens are refused as unauthorised.
    if (error.ErrorCode == static_cast<int>(protocol::ErrorCode::InvalidFacebookToken) ||
        error.ErrorCode == static_cast<int>(protocol::ErrorCode::NotAuthorized)) {
        return TOKEN_REFUSED;
    }
    return error.HttpCode == 0 ? OFFLINE : FAILED;
}

} // namespace twinspot::SignInMessages
