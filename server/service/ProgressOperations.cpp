#include "protocol/SocialRecords.h"
#include "service/RequestReader.h"
#include "service/Service.h"

namespace twinspot::server {

namespace {

constexpr const char* FACEBOOK = "Facebook";
// A saved record is a few kilobytes; the request body limit is the outer bound.
constexpr std::size_t MAX_PROGRESS_CHARS = 48 * 1024;

// The provider account the caller is linked to: progress is kept per provider account, so that it follows
// the account from one device's player to another's.
std::string LinkedUser(ISqlConnection& db, std::int64_t playerId) {
    for (const auto& account : Storage::LinkedAccounts(db, playerId)) {
        if (account.Platform == FACEBOOK) {
            return account.PlatformUserId;
        }
    }
    throw ApiError(protocol::ErrorCode::AccountNotLinked, "This account is not linked to Facebook.");
}

} // namespace

nlohmann::json Service::SaveProviderProgress(Call& call) {
    RequestReader reader(call.Body);
    const auto progress = reader.Text("Progress", true, 2, MAX_PROGRESS_CHARS);
    if (progress && !nlohmann::json::accept(*progress)) {
        reader.Fail("Progress", "The Progress field must be a JSON text.");
    }
    reader.Finish();
    Storage::SaveProviderProgress(call.Db, FACEBOOK, LinkedUser(call.Db, call.PlayerId), *progress, call.Now);
    return nlohmann::json::object();
}

nlohmann::json Service::LoadProviderProgress(Call& call) {
    return protocol::ProviderProgressRecord{Storage::ProviderProgress(call.Db, FACEBOOK, LinkedUser(call.Db, call.PlayerId))};
}

} // namespace twinspot::server
