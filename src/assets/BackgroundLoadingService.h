#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "assets/IPictureStock.h"
#include "configs/ConfigRecords.h"
#include "core/events/Connection.h"
#include "core/futures/IFuture.h"
#include "core/lifetime/DisposableObject.h"
#include "core/loop/CoroutineHandle.h"
#include "core/routines/Routine.h"

namespace twinspot {

class Container;
class IAsset;
class IAssetsManager;
class ICoroutineService;
class RemoteConfigController;
class SignalBus;
struct UsedPictureAddedSignal;

// Keeps, for every configured difference count, a stock of unused, non-easy pictures whose images are
// on the device, by downloading more whenever the stock drops below the configured count. One picture
// is fetched at a time and its decoded images are given back to the asset manager once they have
// arrived (they stay loaded when someone else asked for them meanwhile, a match about to start say):
// the stock is what is on the device, not what is in memory.
class BackgroundLoadingService final : public DisposableObject {
public:
    BackgroundLoadingService() = default;
    ~BackgroundLoadingService() override;

    // Takes the configuration, the asset manager, the picture stock (the pictures database), the signal
    // bus and the routine runner.
    void Inject(Container& container);
    // Waits until the configuration and the database are ready, then fills every configured difference
    // count; from then on refills a count whenever a picture of it is used.
    void Initialize();

    // Starts downloads until the ready stock of the difference count reaches its configured count, as
    // far as undownloaded pictures allow.
    void TryFillLoadingQueue(std::int32_t diffCount);
    // "Pictures cache status: [5,3] [7,2] ": per configured count, the unused downloaded pictures.
    std::string GetCurrentStatus() const;

    // Once: stops listening, stops the fetching (the pictures not fetched yet go back to waiting), cancels
    // the start-up wait, then the base disposal.
    void Dispose() override;

private:
    struct Download {
        IPictureStock::Entry picture;
        std::int32_t diffCount = 0;
        std::shared_ptr<IAsset> image1;
        std::shared_ptr<IAsset> image2;
        bool arrived = false;
    };

    void OnUsedPictureAdded(const UsedPictureAddedSignal& signal);
    // Fetches the queued pictures one after the other.
    Routine FetchQueued();
    // Gives the images of a fetched (or abandoned) picture back to the asset manager.
    void GiveBack(Download& download);

    const RemoteConfigController* _configController = nullptr;
    IAssetsManager* _assetsManager = nullptr;
    IPictureStock* _database = nullptr;
    SignalBus* _signalBus = nullptr;
    ICoroutineService* _coroutineService = nullptr;
    BackgroundLoadingConfig _config;
    FuturePtr _future;
    Connection _usedPictureAdded;
    // Filed as downloading, waiting for their turn; then the one being fetched.
    std::deque<Download> _queue;
    std::unique_ptr<Download> _current;
    CoroutineHandle _fetching;
    bool _fetchRunning = false;
};

} // namespace twinspot
