#include "assets/BackgroundLoadingService.h"

#include <algorithm>

#include "assets/IAssetsManager.h"
#include "assets/WaitAssetLoadingFuture.h"
#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/flow/CompositeFuture.h"
#include "core/flow/WaitWhileFuture.h"
#include "core/futures/FuturePool.h"
#include "core/log/Log.h"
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
}

void BackgroundLoadingService::Initialize() {
    auto wait = FuturePool::Take<WaitWhileFuture>();
    wait->Initialize([this] { return _configController->DataLoaded && _database->IsReady(); });
    wait->AddListener([this](IFuture& ended) {
        _future = nullptr;
        if (!ended.IsDone()) {
            return;
        }
        _config = _configController->BackgroundLoadingConfig;
        for (const auto& item : _config.items) {
            TryFillLoadingQueue(item.diffCount);
        }
    });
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
    const std::int32_t n = std::clamp(item->count - ready, 0, waiting);
    if (n < 1) {
        return;
    }
    // A snapshot: each download moves its picture out of the waiting list.
    for (const IPictureStock::Entry& picture :
         _database->Stocked(diffCount, PictureLoadingStatus::None, static_cast<std::size_t>(n))) {
        StartDownload(picture, diffCount);
    }
}

void BackgroundLoadingService::StartDownload(const IPictureStock::Entry& picture, std::int32_t diffCount) {
    const auto image1 = _assetsManager->LoadAsset<Sprite>(picture.image1, Storage::Addressable, true);
    const auto image2 = _assetsManager->LoadAsset<Sprite>(picture.image2, Storage::Addressable, true);
    if (!image1 || !image2) {
        return;
    }
    _database->MoveStocked(picture.id, diffCount, PictureLoadingStatus::None, PictureLoadingStatus::Downloading);
    auto composite = std::make_shared<CompositeFuture>(std::initializer_list<FuturePtr>{
        FuturePool::Take<WaitAssetLoadingFuture>()->Initialize(image1).shared_from_this(),
        FuturePool::Take<WaitAssetLoadingFuture>()->Initialize(image2).shared_from_this()});
    IPictureStock* database = _database;
    composite->AddListener([database, id = picture.id, diffCount](IFuture& ended) {
        // A download cut short (the service went away) leaves the picture undownloaded, as it is.
        const auto status = ended.IsDone() ? PictureLoadingStatus::Downloaded : PictureLoadingStatus::None;
        database->MoveStocked(id, diffCount, PictureLoadingStatus::Downloading, status);
    });
    _futureWatcher.AddFuture(composite);
    composite->Run();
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
    _usedPictureAdded.Disconnect();
    _futureWatcher.CancelFutures();
    if (const auto future = _future) {
        _future = nullptr;
        future->Cancel();
    }
    DisposableObject::Dispose();
}

} // namespace twinspot
