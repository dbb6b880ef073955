/*
 * Defines the bot record's static storage, empty at first, and turns the start profile's resources
 * into balances, one per resource in the same order.
 */
#include "configs/RemoteConfigController.h"

namespace twinspot {

std::optional<BotRemoteConfig> RemoteConfigController::BotRemoteConfig;

std::vector<IStartProfileSource::Balance> RemoteConfigController::StartBalances() const {
    std::vector<Balance> balances;
    balances.reserve(StartProfile.Resources.size());
    for (const StartResource& resource : StartProfile.Resources) {
        balances.push_back({resource.Type, resource.Value});
    }
    return balances;
}

} // namespace twinspot
