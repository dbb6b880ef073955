#include "configs/RemoteConfigController.h"

namespace twinspot {

BotRemoteConfig RemoteConfigController::BotRemoteConfig;

} // namespace twinspot
