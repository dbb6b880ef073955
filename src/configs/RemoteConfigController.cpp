#include "configs/RemoteConfigController.h"

namespace twinspot {

std::optional<BotRemoteConfig> RemoteConfigController::BotRemoteConfig;

} // namespace twinspot
