#pragma once

#include <cstdint>
#include <string>

#include "assets/IPictureStock.h"
#include "configs/ConfigRecords.h"
#include "core/events/Connection.h"
#include "core/flow/FutureWatcher.h"
#include "core/futures/IFuture.h"
#include "core/lifetime/DisposableObject.h"

namespace twinspot {

class Container;
class IAssetsManager;
class RemoteConfigController;
class SignalBus;
struct UsedPictureAddedSignal;

// Keeps, for every configured difference count, a stock of unused, non-easy pictures whose images are
// on the device, by downloading more whenever the stock drops below the configured count.
class BackgroundLoadingService final : public DisposableObject {
public:
    BackgroundLoadingService() = default;
    ~BackgroundLoadingService() override;

    // Takes the configuration, the asset manager, the picture stock (the pictures database) and the signal bus.
    void Inject(Container& container);
    // Waits until the configuration and the database are ready, then fills every configured difference
    // count; from then on refills a count whenever a picture of it is used.
    void Initialize();

    // Starts downloads until the ready stock of the difference count reaches its configured count, as
    // far as undownloaded pictures allow.
    void TryFillLoadingQueue(std::int32_t diffCount);
    // "Pictures cache status: [5,3] [7,2] ": per configured count, the unused downloaded pictures.
    std::string GetCurrentStatus() const;

    // Once: stops listening, cancels the downloads it watches and the start-up wait, then the base disposal.
    void Dispose() override;

private:
    void OnUsedPictureAdded(const UsedPictureAddedSignal& signal);
    void StartDownload(const IPictureStock::Entry& picture, std::int32_t diffCount);

    const RemoteConfigController* _configController = nullptr;
    IAssetsManager* _assetsManager = nullptr;
    IPictureStock* _database = nullptr;
    SignalBus* _signalBus = nullptr;
    BackgroundLoadingConfig _config;
    FutureWatcher _futureWatcher;
    FuturePtr _future;
    Connection _usedPictureAdded;
};

} // namespace twinspot
