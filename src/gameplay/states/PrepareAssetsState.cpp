/*
 * Once the middle screen has closed, a coroutine loads the images of the whole level, checks them
 * and starts over until every picture has both. The handles lie in the match record as one flat
 * list, two per picture in round and picture order, and loading, checking and handing out all walk
 * the level in that same order. When the set is complete, a delayed call opens the screen and
 * moves on to the first round.
 */
#include "gameplay/states/PrepareAssetsState.h"

#include <algorithm>

#include "assets/IAssetsManager.h"
#include "core/di/Container.h"
#include "core/flow/FutureUtils.h"
#include "core/fsm/Fsm.h"
#include "core/log/Log.h"
#include "core/loop/CoroutineService.h"
#include "core/signals/SignalBus.h"
#include "engine/render/Sprite.h"
#include "gameplay/database/PicturesDatabase.h"
#include "gameplay/match/GameplayManager.h"
#include "gameplay/signals/ApplicationSignals.h"
#include "gameplay/signals/GameplaySignals.h"
#include "gameplay/states/SwitchRoundState.h"
#include "gameplay/states/screens/IMiddleScreen.h"
#include "gameplay/states/screens/IThemeMusic.h"

namespace twinspot {

// The coroutine works on this object's members and its body has no WhileEntered guard, so it must
// not be resumed once the state is gone.
PrepareAssetsState::~PrepareAssetsState() {
    _loading.Stop();
    _delay.Stop();
}

void PrepareAssetsState::Inject(Container& container) {
    _manager = container.Resolve<GameplayManager>();
    _theme = container.TryResolve<IThemeMusic>();
    _assetsManager = container.Resolve<IAssetsManager>();
    _database = container.TryResolve<PicturesDatabase>();
    _coroutineService = container.Resolve<CoroutineService>();
    _middleScreen = container.Resolve<IMiddleScreen>();
    _signalBus = container.Resolve<SignalBus>();
}

void PrepareAssetsState::OnEnter() {
    if (_theme) {
        _theme->StopTheme();
    }
    // The guard covers the start of the loading only: a screen that answers after the state was
    // left starts nothing.
    _middleScreen->Show(WhileEntered([this] { _loading = _coroutineService->StartCoroutine(LoadImages()); }));
}

Routine PrepareAssetsState::LoadImages() {
    std::vector<std::shared_ptr<IAsset>>& handles = _manager->ImageAssets();
    for (;;) {
        handles.clear();
        for (RoundData& round : _manager->MutableLevelData().RoundsData) {
            // With two pictures per round, picture 0 of round 1 owns handles 4 and 5. Adding a
            // handle elsewhere, or skipping one, would shift the images of every picture after it.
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
        const Check check = ReplaceUnloaded();
        if (check == Check::AllLoaded) {
            break;
        }
        // One replaced picture discards the whole set: all handles are given back and the next
        // pass loads the changed level from the start, so the list matches the pictures again.
        for (const auto& handle : handles) {
            _assetsManager->UnloadAsset(*handle);
        }
        handles.clear();
        if (check == Check::Unplayable) {
            // The view's Retry loads the same pictures again: they may be there by then.
            auto retried = std::make_shared<bool>(false);
            _signalBus->Fire(ConnectionErrorSignal{[retried] { *retried = true; }});
            const auto wait = FutureUtils::WaitWhile([retried] { return *retried; });
            wait->Run();
            co_yield *wait;
        }
    }
    // Reached only when both images of each picture are there, so the list holds exactly two
    // handles per picture.
    std::size_t next = 0;
    for (RoundData& round : _manager->MutableLevelData().RoundsData) {
        for (PictureData& picture : round.Pictures) {
            picture.Image1Asset = handles[next++]->StoreHandle();
            picture.Image2Asset = handles[next++]->StoreHandle();
        }
    }
    _delay = _coroutineService->DelayCall(WhileEntered([this] { Loaded(); }), DELAY_AFTER_LOADING, false);
}

// Walks the handles in the order LoadImages added them. A replacement has the same number of
// differences as the picture it displaces, which keeps the level's counts as they were.
PrepareAssetsState::Check PrepareAssetsState::ReplaceUnloaded() {
    const std::vector<std::shared_ptr<IAsset>>& handles = _manager->ImageAssets();
    // Ids that may not be chosen: all pictures of the level, the failed ones included, and each
    // replacement as it is picked. Two failures in one pass thus cannot get the same picture.
    std::set<std::string> taken;
    for (const PictureData* picture : _manager->MutableLevelData().GetAllPictures()) {
        taken.insert(picture->Id);
    }
    Check check = Check::AllLoaded;
    std::size_t next = 0;
    for (RoundData& round : _manager->MutableLevelData().RoundsData) {
        for (PictureData& picture : round.Pictures) {
            const IAsset& first = *handles[next++];
            const IAsset& second = *handles[next++];
            if (first.Object() != nullptr && second.Object() != nullptr) {
                continue;
            }
            Log::Error("PrepareAssetsState", "Picture " + picture.Id + " cannot be loaded (" + first.Path() + ", " +
                                                 second.Path() + "); left out");
            const auto differences = static_cast<std::int32_t>(picture.Points.size());
            if (_database != nullptr) {
                _database->LeaveOut(picture.Id);
            }
            auto replacement = _database != nullptr ? _database->Replacement(differences, taken) : std::nullopt;
            if (!replacement) {
                Log::Error("PrepareAssetsState", "No other picture with " + std::to_string(differences) +
                                                     " differences is left: the level cannot be played");
                // Pictures replaced earlier in this pass stay replaced, so a retry loads the level
                // as it stands now.
                return Check::Unplayable;
            }
            // The id is noted before the move, which may leave the replacement's string empty.
            taken.insert(replacement->Id);
            picture = std::move(*replacement);
            check = Check::Replaced;
        }
    }
    return check;
}

void PrepareAssetsState::Loaded() {
    _middleScreen->Hide({});
    fsm->GoToState<SwitchRoundState>();
}

void PrepareAssetsState::OnExit() {
    // Puts the index one before the first round, because SwitchRoundState increases it on entry
    // and treats 0 as the start of the match.
    _manager->SetRound(-1);
    _signalBus->Fire(GameStartedSignal{});
}

} // namespace twinspot
