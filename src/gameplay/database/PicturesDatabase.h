#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/IPictureStock.h"
#include "core/events/Connection.h"
#include "core/lifetime/DisposableObject.h"
#include "core/loop/CoroutineHandle.h"
#include "core/routines/Routine.h"
#include "gameplay/database/PictureKey.h"
#include "gameplay/pictures/LevelData.h"

namespace twinspot {

class Container;
class IAsset;
class IAssetsManager;
class ICoroutineService;
class PlayerProfile;
class RemoteConfigController;
class SignalBus;
struct UsedPictureAddedSignal;
struct UsedPictureRemovedSignal;

// The catalogue of pictures: every picture description of the configuration's list, filed by
// difference count, easy flag, used flag and download state; picks the pictures of a level.
// Each picture is filed under exactly one key. Lives for the whole run; main thread only.
class PicturesDatabase final : public DisposableObject, public IPictureStock {
public:
    enum class LoadingStatus : std::int32_t {
        None = 0,
        Loading = 1,
        Loaded = 2
    };

    PicturesDatabase() = default;
    ~PicturesDatabase() override;

    // Takes the configuration, the asset manager, the player profile, the signal bus, the routine runner
    // and the container.
    void Inject(Container& container);
    // Initialises and loads the player profile (filing consults its used pictures), then starts
    // LoadAllData(true) on the routine runner.
    void Initialize();

    bool IsReady() const override { return _status == LoadingStatus::Loaded; }
    LoadingStatus Status() const { return _status; }

    // Fills the database once: waits for the configuration, requests every description (all in one
    // frame) and ends when each has arrived. A description that cannot be loaded or read is logged with
    // its address and counted as arrived, so that loading always ends.
    Routine LoadAllData(bool async);

    // The loaded picture, or one read on the spot (not filed); nothing when it cannot be read.
    std::optional<PictureData> GetPicture(const std::string& id);
    // The list filed under the key (the shared empty list for a key never used). Read only.
    const std::vector<PictureData*>& GetPictures(const PictureKey& key) const;
    void AddPicture(const PictureKey& key, PictureData& picture);
    // Removes the first occurrence; nothing when the key or the picture is absent.
    void RemovePicture(const PictureKey& key, PictureData& picture);
    // Moves the picture from the old key to the new one. A picture that is no longer filed under the old
    // key (it moved meanwhile) stays where it is.
    void UpdatePicture(PictureData& picture, const PictureKey& oldKey, const PictureKey& newKey);
    // A new level of the balance table's rounds, or nothing when it cannot be filled.
    std::optional<LevelData> GetLevelData(std::int32_t levelNum);

    // The key the picture is filed under, if it is filed.
    std::optional<PictureKey> KeyOf(const std::string& id) const;
    // Takes a picture out of the catalogue for the rest of the run (its images cannot be loaded).
    void LeaveOut(const std::string& id);
    // A catalogued picture with `diffCount` differences whose id is not in `taken`, one the player has not
    // played first, the lowest id first; nothing when there is none.
    std::optional<PictureData> Replacement(std::int32_t diffCount, const std::set<std::string>& taken) const;
    std::size_t Count() const { return _picturesByName.size(); }

    // The picture stock of the background loading: the unused pictures that are not easy.
    std::size_t CountStocked(std::int32_t diffCount, PictureLoadingStatus status) const override;
    std::vector<Entry> Stocked(std::int32_t diffCount, PictureLoadingStatus status, std::size_t count) const override;
    void MoveStocked(const std::string& id, std::int32_t diffCount, PictureLoadingStatus from,
                     PictureLoadingStatus to) override;

    // Once: stops loading and the used-picture subscriptions, then the base disposal.
    void Dispose() override;

private:
    using Candidates = std::vector<PictureData*>;

    void OnDescriptionLoaded(IAsset& asset);
    void File(PictureData picture);
    PictureLoadingStatus DownloadStatusOf(const PictureData& picture) const;
    bool TryCollect(std::int32_t diffCount, std::int32_t required, bool easy, PictureLoadingStatus status,
                    Candidates& candidates, std::unordered_map<std::string, PictureKey>& chosen) const;
    bool Collect(std::int32_t diffCount, std::int32_t required, bool easy, Candidates& candidates,
                 std::unordered_map<std::string, PictureKey>& chosen) const;
    void OnUsedPictureAdded(const UsedPictureAddedSignal& signal);
    void OnUsedPictureRemoved(const UsedPictureRemovedSignal& signal);
    void MoveUsed(const std::string& id, bool used);

    std::unordered_map<std::string, std::unique_ptr<PictureData>> _picturesByName;
    std::unordered_map<PictureKey, std::vector<PictureData*>> _picturesByKey;
    std::unordered_map<std::string, PictureKey> _keysById;
    const RemoteConfigController* _configController = nullptr;
    IAssetsManager* _assetsManager = nullptr;
    PlayerProfile* _player = nullptr;
    SignalBus* _signalBus = nullptr;
    Container* _diContainer = nullptr;
    ICoroutineService* _coroutineService = nullptr;
    const std::vector<PictureData*> _emptyList;
    LoadingStatus _status = LoadingStatus::None;
    std::size_t _expected = 0;
    std::size_t _arrived = 0;
    CoroutineHandle _loading;
    ConnectionList _usedPictures;
};

} // namespace twinspot
