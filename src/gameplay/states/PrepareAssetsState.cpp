#include "gameplay/states/PrepareAssetsState.h"

#include <algorithm>

#include "assets/IAssetsManager.h"
#include "core/di/Container.h"
#include "core/flow/FutureUtils.h"
#include "core/fsm/Fsm.h"
#include "core/loop/CoroutineService.h"
#include "core/signals/SignalBus.h"
#include "engine/render/Sprite.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/states/SwitchRoundState.h"
#include "gameplay/states/screens/IMiddleScreen.h"
#include "gameplay/states/screens/IThemeMusic.h"

namespace twinspot {

PrepareAssetsState::~PrepareAssetsState() {
    _loading.Stop();
    _delay.Stop();
}

void PrepareAssetsState::Inject(Container& container) {
    _manager = container.Resolve<GameplayManager>();
    _theme = container.TryResolve<IThemeMusic>();
    _assetsManager = container.Resolve<IAssetsManager>();
    _coroutineService = container.Resolve<CoroutineService>();
    _middleScreen = container.Resolve<IMiddleScreen>();
    _signalBus = container.Resolve<SignalBus>();
}

void PrepareAssetsState::OnEnter() {
    if (_theme) {
        _theme->StopTheme();
    }
    _middleScreen->Show(WhileEntered([this] { _loading = _coroutineService->StartCoroutine(LoadImages()); }));
}

Routine PrepareAssetsState::LoadImages() {
    std::vector<std::shared_ptr<IAsset>>& handles = _manager->ImageAssets();
    handles.clear();
    for (RoundData& round : _manager->MutableLevelData().RoundsData) {
        for (PictureData& picture : round.Pictures) {
            handles.push_back(_assetsManager->LoadAsset<Sprite>(picture.GetImage1FullPath(), Storage::Addressable, true));
            handles.push_back(_assetsManager->LoadAsset<Sprite>(picture.GetImage2FullPath(), Storage::Addressable, true));
        }
    }
    const auto allLoaded = [&handles] {
        return std::all_of(handles.begin(), handles.end(),
                           [](const std::shared_ptr<IAsset>& h) { return h->Status() == LoadingStatus::Success; });
    };
    if (!allLoaded()) {
        const auto wait = FutureUtils::WaitWhile(allLoaded);
        wait->Run();
        co_yield *wait;
    }
    std::size_t next = 0;
    for (RoundData& round : _manager->MutableLevelData().RoundsData) {
        for (PictureData& picture : round.Pictures) {
            picture.Image1Asset = handles[next++]->StoreHandle();
            picture.Image2Asset = handles[next++]->StoreHandle();
        }
    }
    _delay = _coroutineService->DelayCall(WhileEntered([this] { Loaded(); }), DELAY_AFTER_LOADING, false);
}

void PrepareAssetsState::Loaded() {
    _middleScreen->Hide({});
    fsm->GoToState<SwitchRoundState>();
}

void PrepareAssetsState::OnExit() {
    _manager->SetRound(-1);
    _signalBus->Fire(GameStartedSignal{});
}

} // namespace twinspot
