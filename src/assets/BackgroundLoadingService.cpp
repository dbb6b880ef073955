/*
 * Tops up the stock of downloaded pictures by moving them in the database from None through
 * Downloading to Downloaded. TryFillLoadingQueue works out the shortfall, files that many pictures
 * as downloading and queues them; the coroutine FetchQueued then takes them one by one.
 * _fetchRunning keeps it to a single coroutine, and _current holds its picture where Dispose can
 * reach it. Inject must come before Initialize.
 */
#include "assets/BackgroundLoadingService.h"

#include <algorithm>
#include <utility>

#include "assets/IAssetsManager.h"
#include "assets/WaitAssetLoadingFuture.h"
#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/flow/CompositeFuture.h"
#include "core/flow/WaitFramesFuture.h"
#include "core/flow/WaitWhileFuture.h"
#include "core/futures/FuturePool.h"
#include "core/log/Log.h"
#include "core/loop/ICoroutineService.h"
#include "core/signals/SignalBus.h"
#include "engine/render/Sprite.h"
#include "userdata/signals/UsedPictureAddedSignal.h"

namespace twinspot {
namespace {

constexpr const char* LOG_TAG = "BackgroundLoadingService";

} // namespace

BackgroundLoadingService::~BackgroundLoadingService() { Dispose(); }

void BackgroundLoadingService::Inject(Container& container) {
    _configController = container.Resolve<RemoteConfigController>().get();
    _assetsManager = container.Resolve<IAssetsManager>().get();
    _database = container.Resolve<IPictureStock>().get();
    _signalBus = container.Resolve<SignalBus>().get();
    _coroutineService = container.Resolve<ICoroutineService>().get();
}

void BackgroundLoadingService::Initialize() {
    auto wait = FuturePool::Take<WaitWhileFuture>();
    wait->Initialize([this] { return _configController->DataLoaded && _database->IsReady(); });
    wait->AddListener([this](IFuture& ended) {
        _future = nullptr;
        // A cancelled wait ends here too, and must not start any download.
        if (!ended.IsDone()) {
            return;
        }
        // A copy: later refills and the status text use these values even if the controller's
        // change.
        _config = _configController->BackgroundLoadingConfig;
        for (const auto& item : _config.items) {
            TryFillLoadingQueue(item.diffCount);
        }
    });
    // Stored before Run: should the wait end inside Run, its listener clears _future, and storing
    // it afterwards would bring the ended wait back.
    _future = wait;
    wait->Run();
    _usedPictureAdded =
        _signalBus->Subscribe<UsedPictureAddedSignal>(this, &BackgroundLoadingService::OnUsedPictureAdded);
}

void BackgroundLoadingService::TryFillLoadingQueue(std::int32_t diffCount) {
    Log::Diagnostic(LOG_TAG, "Try update loading queue for pictures with " + std::to_string(diffCount) +
                                 " differences count...");
    const auto item = std::find_if(_config.items.begin(), _config.items.end(),
                                   [&](const BackgroundLoadingConfigItem& i) { return i.diffCount == diffCount; });
    if (item == _config.items.end()) {
        return; // a difference count the configuration does not stock
    }
    const auto ready = static_cast<std::int32_t>(_database->CountStocked(diffCount, PictureLoadingStatus::Downloaded));
    const auto waiting = static_cast<std::int32_t>(_database->CountStocked(diffCount, PictureLoadingStatus::None));
    // With a count of 5, 3 ready and 10 waiting, n is 2; with just 1 waiting it is 1. A stock
    // above its count gives a negative difference, which becomes 0.
    const std::int32_t n = std::clamp(item->count - ready, 0, waiting);
    if (n < 1) {
        return;
    }
    // A snapshot: each picture queued moves out of the waiting list.
    for (IPictureStock::Entry& picture :
         _database->Stocked(diffCount, PictureLoadingStatus::None, static_cast<std::size_t>(n))) {
        // Comes before the push, which moves the picture and its id away. Filing it as downloading
        // also takes it out of the next count of waiting pictures.
        _database->MoveStocked(picture.id, diffCount, PictureLoadingStatus::None, PictureLoadingStatus::Downloading);
        _queue.push_back(Download{.picture = std::move(picture), .diffCount = diffCount, .image1 = nullptr, .image2 = nullptr});
    }
    // A running fetch checks the queue again after each picture, so it picks up the new entries by
    // itself.
    if (!_fetchRunning) {
        _fetching = _coroutineService->StartCoroutine(FetchQueued());
    }
}

Routine BackgroundLoadingService::FetchQueued() {
    _fetchRunning = true;
    while (!_queue.empty()) {
        // Held in a member and not in the coroutine, so that Dispose can still return the picture
        // when the fetch is stopped halfway.
        _current = std::make_unique<Download>(std::move(_queue.front()));
        _queue.pop_front();
        Download& download = *_current;
        download.image1 = _assetsManager->LoadAsset<Sprite>(download.picture.image1, Storage::Addressable, true);
        download.image2 = _assetsManager->LoadAsset<Sprite>(download.picture.image2, Storage::Addressable, true);
        if (download.image1 && download.image2) {
            const auto both = std::make_shared<CompositeFuture>(std::initializer_list<FuturePtr>{
                FuturePool::Take<WaitAssetLoadingFuture>()->Initialize(download.image1).shared_from_this(),
                FuturePool::Take<WaitAssetLoadingFuture>()->Initialize(download.image2).shared_from_this()});
            both->Run();
            co_yield *both;
            _database->MoveStocked(download.picture.id, download.diffCount, PictureLoadingStatus::Downloading,
                                   PictureLoadingStatus::Downloaded);
            // Set once the database says Downloaded, so a Dispose during the one-frame wait below
            // does not move the picture back to None.
            download.arrived = true;
            // Out of the loads' own callbacks before their handles are given back.
            co_yield FuturePool::Take<WaitFramesFuture>()->Initialize(1.0f).Run();
        } else {
            // Without both handles the picture goes back to waiting, and a later refill can choose
            // it again.
            _database->MoveStocked(download.picture.id, download.diffCount, PictureLoadingStatus::Downloading,
                                   PictureLoadingStatus::None);
        }
        GiveBack(download);
        _current = nullptr;
    }
    // Lets the next shortfall start a new coroutine.
    _fetchRunning = false;
}

void BackgroundLoadingService::GiveBack(Download& download) {
    for (std::shared_ptr<IAsset>* image : {&download.image1, &download.image2}) {
        // The exchange empties the slot, so a handle is released once even if this runs again;
        // pictures still in the queue have no handles and are passed over.
        if (const std::shared_ptr<IAsset> handle = std::exchange(*image, nullptr)) {
            _assetsManager->ReleaseAsset(*handle);
        }
    }
}

std::string BackgroundLoadingService::GetCurrentStatus() const {
    std::string status = "Pictures cache status: ";
    for (const auto& item : _config.items) {
        status += "[" + std::to_string(item.diffCount) + "," +
                  std::to_string(_database->CountStocked(item.diffCount, PictureLoadingStatus::Downloaded)) +
                  "] ";
    }
    return status;
}

void BackgroundLoadingService::OnUsedPictureAdded(const UsedPictureAddedSignal& signal) {
    TryFillLoadingQueue(signal.DiffCount);
}

void BackgroundLoadingService::Dispose() {
    if (IsDisposed()) {
        return;
    }
    // No signal may queue more pictures from here on, and the coroutine has to stop before
    // _current is moved, since it works on that object by reference.
    _usedPictureAdded.Disconnect();
    _fetching.Stop();
    // A stopped coroutine does not reach its own reset of the flag.
    _fetchRunning = false;
    // Pictures whose images never arrived are not on the device.
    if (_current) {
        // Put back in the queue so that one loop deals with the interrupted picture and those not
        // yet begun.
        _queue.push_front(std::move(*_current));
        _current = nullptr;
    }
    for (Download& download : _queue) {
        if (!download.arrived) {
            _database->MoveStocked(download.picture.id, download.diffCount, PictureLoadingStatus::Downloading,
                                   PictureLoadingStatus::None);
        }
        GiveBack(download);
    }
    _queue.clear();
    // The local copy keeps the future alive through Cancel after the member is cleared.
    if (const auto future = _future) {
        _future = nullptr;
        future->Cancel();
    }
    DisposableObject::Dispose();
}

} // namespace twinspot
