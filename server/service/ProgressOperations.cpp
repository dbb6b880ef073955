#include "protocol/SocialRecords.h"
#include "service/RequestReader.h"
#include "service/Service.h"

namespace twinspot::server {

namespace {

// The providers whose linked account carries the progress, in the order one is chosen when several are linked.
constexpr const char* PROVIDERS[] = {"Facebook", "Google", "Apple"};
// A saved record is a few kilobytes; the request body limit is the outer bound.
constexpr std::size_t MAX_PROGRESS_CHARS = 48 * 1024;

struct ProviderUser {
    std::string platform;
    std::string userId;
};

// The provider account the caller is linked to: progress is kept per provider account, so that it follows
// the account from one device's player to another's.
ProviderUser LinkedUser(ISqlConnection& db, std::int64_t playerId) {
    const auto accounts = Storage::LinkedAccounts(db, playerId);
    for (const char* provider : PROVIDERS) {
        for (const auto& account : accounts) {
            if (account.Platform == provider) {
                return {account.Platform, account.PlatformUserId};
            }
        }
    }
    throw ApiError(protocol::ErrorCode::AccountNotLinked, "This account is not linked to a social account.");
}

} // namespace

nlohmann::json Service::SaveProviderProgress(Call& call) {
    RequestReader reader(call.Body);
    const auto progress = reader.Text("Progress", true, 2, MAX_PROGRESS_CHARS);
    if (progress && !nlohmann::json::accept(*progress)) {
        reader.Fail("Progress", "The Progress field must be a JSON text.");
    }
    reader.Finish();
    const auto user = LinkedUser(call.Db, call.PlayerId);
    Storage::SaveProviderProgress(call.Db, user.platform, user.userId, *progress, call.Now);
    return nlohmann::json::object();
}

nlohmann::json Service::LoadProviderProgress(Call& call) {
    const auto user = LinkedUser(call.Db, call.PlayerId);
    return protocol::ProviderProgressRecord{Storage::ProviderProgress(call.Db, user.platform, user.userId)};
}

} // namespace twinspot::server
