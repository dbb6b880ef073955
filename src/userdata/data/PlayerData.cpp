#include "userdata/data/PlayerData.h"

#include "core/di/Container.h"

namespace twinspot {

void PlayerData::Initialize() {
    if (_container != nullptr) {
        _container->Inject(UsedPictures);
        _container->Inject(DailyReward);
        _container->Inject(PlayerProgress);
        _container->Inject(PlayerResources);
        _container->Inject(PlayerInfo);
        _container->Inject(PlayerTutorial);
    }
    UsedPictures.Initialize();
    PlayerResources.Initialize();
}

} // namespace twinspot
