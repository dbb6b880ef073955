/*
 * Keeps the catalogue of pictures in three linked maps: one owns the pictures by id, one lists
 * them by key, and one remembers the key an id is filed under. Initialize loads the profile and
 * starts the loading routine, whose asset listeners file the descriptions as they arrive. After
 * that, used-picture signals and the stock moves of the background loading refile pictures through
 * UpdatePicture, which keeps the lists and the remembered keys in step. GetLevelData draws on the
 * unused lists to fill the rounds of a level.
 */
#include "gameplay/database/PicturesDatabase.h"

#include <algorithm>

#include "assets/IAssetsManager.h"
#include "configs/RemoteConfigController.h"
#include "core/di/Container.h"
#include "core/flow/FutureUtils.h"
#include "core/log/Log.h"
#include "core/loop/ICoroutineService.h"
#include "core/signals/SignalBus.h"
#include "core/utils/Extensions.h"
#include "engine/assets/Addressables.h"
#include "gameplay/database/PictureDescription.h"
#include "gameplay/pictures/DiffUtils.h"
#include "userdata/PlayerProfile.h"
#include "userdata/signals/UsedPictureAddedSignal.h"
#include "userdata/signals/UsedPictureRemovedSignal.h"

namespace twinspot {
namespace {

constexpr const char* LOG_TAG = "PicturesDatabase";

// The key of the pictures the background loading stocks: unused, not easy.
PictureKey StockKey(std::int32_t diffCount, PictureLoadingStatus status) { return {diffCount, false, false, status}; }

// The needed pictures per difference count, in order of first appearance in the rounds.
std::vector<std::pair<std::int32_t, std::int32_t>> NeedsByDiffCount(const LevelBalanceInfo& balance) {
    std::vector<std::pair<std::int32_t, std::int32_t>> needs;
    for (const RoundInfo& round : balance.rounds) {
        auto it = std::find_if(needs.begin(), needs.end(),
                               [&](const auto& need) { return need.first == round.differenceCount; });
        if (it == needs.end()) {
            needs.emplace_back(round.differenceCount, round.pictureCount);
        } else {
            // Rounds with the same difference count are added up: (5, 1), (7, 2), (5, 3) become
            // (5, 4), (7, 2).
            it->second += round.pictureCount;
        }
    }
    return needs;
}

} // namespace

// Dispose returns at once if it has already run, so an explicit call before destruction does no
// harm.
PicturesDatabase::~PicturesDatabase() { Dispose(); }

// The raw pointers kept here own nothing, so the resolved services must outlive this object.
void PicturesDatabase::Inject(Container& container) {
    _diContainer = &container;
    _configController = container.Resolve<RemoteConfigController>().get();
    _assetsManager = container.Resolve<IAssetsManager>().get();
    _player = container.Resolve<PlayerProfile>().get();
    _signalBus = container.Resolve<SignalBus>().get();
    // May be null: Initialize then loads the profile but starts no loading routine.
    _coroutineService = container.TryResolve<ICoroutineService>().get();
    // Descriptions arrive parsed: the asset workers read and parse them, the main thread files them.
    if (const auto store = container.TryResolve<Addressables>()) {
        store->RegisterDecoder<PictureDescription>(PictureDescription::Decode);
    }
}

void PicturesDatabase::Initialize() {
    _player->Initialize(*_diContainer, *_signalBus);
    _player->Load();
    if (_coroutineService) {
        // The handle is kept so that Dispose can stop the routine while it is still waiting.
        _loading = _coroutineService->StartCoroutine(LoadAllData(true));
    }
}

Routine PicturesDatabase::LoadAllData(bool async) {
    // The status leaves None just below and is not set back, so a second run ends here, even while
    // the first is still waiting.
    if (_status != LoadingStatus::None) {
        co_return;
    }
    _status = LoadingStatus::Loading;
    if (!_configController->DataLoaded) {
        const auto wait = FutureUtils::WaitWhile([this] { return _configController->DataLoaded; });
        wait->Run();
        co_yield *wait;
    }
    // Copied, so that a change to the configuration's list during the calls below cannot upset the
    // loop.
    const std::vector<std::int32_t> numbers = _configController->PictureLibrary.pictures;
    _expected = numbers.size();
    for (const std::int32_t number : numbers) {
        const auto asset = _assetsManager->LoadAsset<PictureDescription>(
            PictureDescriptionAddress(PictureIdForNumber(number)), Storage::Addressable, async);
        asset->AddListener(IAsset::LoadedListener::Bind(this, &PicturesDatabase::OnDescriptionLoaded));
    }
    // With nothing left to wait for, as with an empty list (0 of 0), the routine goes on without
    // yielding.
    if (_arrived < _expected) {
        const auto wait = FutureUtils::WaitWhile([this] { return _arrived >= _expected; });
        wait->Run();
        co_yield *wait;
    }
    // Until this point File has taken the used flags from the profile; from here on the signals
    // keep the filed keys up to date.
    _usedPictures.Add(
        _signalBus->Subscribe<UsedPictureAddedSignal>(this, &PicturesDatabase::OnUsedPictureAdded));
    _usedPictures.Add(
        _signalBus->Subscribe<UsedPictureRemovedSignal>(this, &PicturesDatabase::OnUsedPictureRemoved));
    // IsReady turns true only here, after the last arrival and with both subscriptions in place.
    _status = LoadingStatus::Loaded;
    Log::Info(LOG_TAG, "Loaded " + std::to_string(_picturesByName.size()) + " of " + std::to_string(_expected) +
                           " pictures");
}

void PicturesDatabase::OnDescriptionLoaded(IAsset& asset) {
    // Counted before the early returns: if this stood after them, one bad description would leave
    // LoadAllData waiting for ever.
    ++_arrived;
    const auto description = asset.Get<PictureDescription>();
    if (!description) {
        Log::Error(LOG_TAG, "Picture description " + asset.Path() + " could not be loaded; left out");
        return;
    }
    PictureParseResult& parsed = description->parsed;
    if (!parsed) {
        Log::Error(LOG_TAG, "Picture description " + asset.Path() + " could not be read (" + parsed.error +
                                "); left out");
        return;
    }
    if (_picturesByName.contains(parsed.picture->Id)) {
        Log::Warning(LOG_TAG, "Picture description " + asset.Path() + " repeats the id " + parsed.picture->Id +
                                  "; the first one is kept");
        return;
    }
    // The picture is moved out of the description, so parsed.picture must not be read after this
    // call.
    File(std::move(*parsed.picture));
}

// The id must not be catalogued yet. Otherwise emplace would refuse the new entry, and the key
// list would point to a picture that nothing owns.
void PicturesDatabase::File(PictureData picture) {
    // Built before the move below, while the picture still holds its data. A picture with 5 points
    // that is neither easy, used nor cached gets the key (5, false, false, None).
    const PictureKey key(static_cast<std::int32_t>(picture.Points.size()), picture.Easy,
                         _player->Data().UsedPictures.Contains(picture.Id), DownloadStatusOf(picture));
    // The picture gets its own heap object, so the raw pointers in the key lists stay valid
    // however the maps and lists grow.
    auto owned = std::make_unique<PictureData>(std::move(picture));
    PictureData& filed = *owned;
    _picturesByName.emplace(filed.Id, std::move(owned));
    AddPicture(key, filed);
}

PictureLoadingStatus PicturesDatabase::DownloadStatusOf(const PictureData& picture) const {
    if (picture.Easy) {
        return PictureLoadingStatus::Downloaded;
    }
    // Both images must be cached; a picture with only one of them is filed as None.
    return _assetsManager->IsCached(picture.GetImage1FullPath()) && _assetsManager->IsCached(picture.GetImage2FullPath())
               ? PictureLoadingStatus::Downloaded
               : PictureLoadingStatus::None;
}

std::optional<PictureData> PicturesDatabase::GetPicture(const std::string& id) {
    if (const auto it = _picturesByName.find(id); it != _picturesByName.end()) {
        return *it->second;
    }
    const std::string address = PictureDescriptionAddress(id);
    // The async flag is false because the result is read on the next line, with no listener to
    // wait for it.
    const auto asset = _assetsManager->LoadAsset<PictureDescription>(address, Storage::Addressable, false);
    const auto description = asset->Get<PictureDescription>();
    if (!description) {
        Log::Error(LOG_TAG, "Picture description " + address + " could not be loaded");
        return std::nullopt;
    }
    const PictureParseResult& parsed = description->parsed;
    if (!parsed) {
        Log::Error(LOG_TAG, "Picture description " + address + " could not be read (" + parsed.error + ")");
        return std::nullopt;
    }
    return parsed.picture;
}

void PicturesDatabase::LeaveOut(const std::string& id) {
    const auto picture = _picturesByName.find(id);
    if (picture == _picturesByName.end()) {
        return;
    }
    // The list entry must go first, because erasing the owning entry destroys the picture the list
    // points to. KeyOf hands out a copy, so the key stays usable while RemovePicture erases the
    // stored one.
    if (const auto key = KeyOf(id)) {
        RemovePicture(*key, *picture->second);
    }
    _picturesByName.erase(picture);
}

std::optional<PictureData> PicturesDatabase::Replacement(std::int32_t diffCount, const std::set<std::string>& taken) const {
    const PictureData* best = nullptr;
    bool bestUsed = true;
    for (const auto& [id, picture] : _picturesByName) {
        if (static_cast<std::int32_t>(picture->Points.size()) != diffCount || taken.contains(id)) {
            continue;
        }
        const auto key = KeyOf(id);
        // A catalogued picture without a key counts as unused.
        const bool used = key.has_value() && key->Used();
        // Unused beats used, and equal flags are settled by the lower id, so the result does not
        // depend on the map's iteration order. Among a (used), c (unused) and b (unused), b wins.
        if (best == nullptr || (bestUsed && !used) || (used == bestUsed && id < best->Id)) {
            best = picture.get();
            bestUsed = used;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return *best;
}

// Returns the live list, so a loop over it must not refile pictures. A caller that was given the
// empty list will not see pictures filed under that key later.
const std::vector<PictureData*>& PicturesDatabase::GetPictures(const PictureKey& key) const {
    const auto it = _picturesByKey.find(key);
    return it == _picturesByKey.end() ? _emptyList : it->second;
}

// Does not look for an earlier filing. The caller must first take the picture off its old list, or
// it would stand in two lists while _keysById remembers only the new key.
void PicturesDatabase::AddPicture(const PictureKey& key, PictureData& picture) {
    _picturesByKey[key].push_back(&picture);
    _keysById.insert_or_assign(picture.Id, key);
}

void PicturesDatabase::RemovePicture(const PictureKey& key, PictureData& picture) {
    const auto list = _picturesByKey.find(key);
    if (list == _picturesByKey.end()) {
        return;
    }
    // Compared by address, so a copy of the picture with the same id is not found.
    const auto it = std::find(list->second.begin(), list->second.end(), &picture);
    if (it == list->second.end()) {
        return;
    }
    list->second.erase(it);
    // The remembered key is dropped only if it names the list just changed, so a filing under
    // another key is not forgotten.
    if (const auto filed = _keysById.find(picture.Id); filed != _keysById.end() && filed->second == key) {
        _keysById.erase(filed);
    }
}

std::size_t PicturesDatabase::CountStocked(std::int32_t diffCount, PictureLoadingStatus status) const {
    return GetPictures(StockKey(diffCount, status)).size();
}

std::vector<IPictureStock::Entry> PicturesDatabase::Stocked(std::int32_t diffCount, PictureLoadingStatus status,
                                                            std::size_t count) const {
    const auto& filed = GetPictures(StockKey(diffCount, status));
    std::vector<Entry> entries;
    entries.reserve(std::min(count, filed.size()));
    // Takes entries from the front of the list; a count of 5 with 3 filed gives 3.
    for (std::size_t i = 0; i < filed.size() && i < count; ++i) {
        entries.push_back({filed[i]->Id, filed[i]->GetImage1FullPath(), filed[i]->GetImage2FullPath()});
    }
    return entries;
}

void PicturesDatabase::MoveStocked(const std::string& id, std::int32_t diffCount, PictureLoadingStatus from,
                                   PictureLoadingStatus to) {
    const auto picture = _picturesByName.find(id);
    if (picture == _picturesByName.end()) {
        Log::Warning(LOG_TAG, "Picture " + id + " is not in the catalogue; left as it is");
        return;
    }
    // Both keys are for unused, not easy pictures, so one that was played in the meantime fails
    // the check in UpdatePicture.
    UpdatePicture(*picture->second, StockKey(diffCount, from), StockKey(diffCount, to));
}

void PicturesDatabase::UpdatePicture(PictureData& picture, const PictureKey& oldKey, const PictureKey& newKey) {
    const auto filed = _keysById.find(picture.Id);
    // Checked before anything changes, so a refused move leaves the lists and the remembered key
    // as they were.
    if (filed == _keysById.end() || !(filed->second == oldKey)) {
        Log::Warning(LOG_TAG, "Picture " + picture.Id + " is not filed as " + oldKey.ToString() + "; left as it is");
        return;
    }
    // Removal must come first. If both keys are equal, adding first would let RemovePicture erase
    // the remembered key that was just written.
    RemovePicture(oldKey, picture);
    AddPicture(newKey, picture);
    Log::Diagnostic(LOG_TAG, "Picture " + picture.Id + " status was changed. Old <color=red>" + oldKey.ToString() +
                                 "</color> | New <color=green>" + newKey.ToString() + "</color>");
}

std::optional<PictureKey> PicturesDatabase::KeyOf(const std::string& id) const {
    const auto it = _keysById.find(id);
    return it == _keysById.end() ? std::nullopt : std::optional<PictureKey>(it->second);
}

bool PicturesDatabase::TryCollect(std::int32_t diffCount, std::int32_t required, bool easy,
                                  PictureLoadingStatus status, Candidates& candidates,
                                  std::unordered_map<std::string, PictureKey>& chosen) const {
    const PictureKey key(diffCount, easy, false, status);
    for (PictureData* picture : GetPictures(key)) {
        // An id already in chosen is refused, so repeated calls with the same map add no picture
        // twice.
        if (chosen.try_emplace(picture->Id, key).second) {
            candidates.push_back(picture);
        }
    }
    // Measured against everything gathered so far, not just this status: 2 Downloaded and 1
    // Downloading meet a need of 3.
    if (static_cast<std::int32_t>(candidates.size()) < required) {
        return false;
    }
    // Shuffles the whole list, including candidates from earlier calls.
    Extensions::Shuffle(candidates);
    return true;
}

bool PicturesDatabase::Collect(std::int32_t diffCount, std::int32_t required, bool easy, Candidates& candidates,
                               std::unordered_map<std::string, PictureKey>& chosen) const {
    // In order of preference: a later status is consulted only when the earlier ones fall short.
    // With 5 Downloaded and a need of 4, the other two are not looked at.
    for (const auto status :
         {PictureLoadingStatus::Downloaded, PictureLoadingStatus::Downloading, PictureLoadingStatus::None}) {
        if (TryCollect(diffCount, required, easy, status, candidates, chosen)) {
            return true;
        }
    }
    return false;
}

std::optional<LevelData> PicturesDatabase::GetLevelData(std::int32_t levelNum) {
    const LevelBalanceInfo* balance = _configController->LevelBalanceLibrary.GetLevelBalanceInfo(levelNum);
    if (!balance) {
        Log::Error(LOG_TAG, "Level " + std::to_string(levelNum) + " has no balance entry");
        return std::nullopt;
    }
    std::unordered_map<std::string, PictureKey> chosen;
    std::unordered_map<std::int32_t, Candidates> candidatesByCount;
    for (const auto& [diffCount, required] : NeedsByDiffCount(*balance)) {
        Candidates& candidates = candidatesByCount[diffCount];
        if (Collect(diffCount, required, balance->easyMode, candidates, chosen)) {
            continue;
        }
        // Reached only when the unused pictures fall short. Candidates from the first pass are
        // kept, and chosen stops the second pass from adding them again.
        _player->Data().UsedPictures.ResetUsedPictures(diffCount);
        if (!Collect(diffCount, required, balance->easyMode, candidates, chosen)) {
            Log::Error(LOG_TAG, "Level " + std::to_string(levelNum) + " needs " + std::to_string(required) +
                                    " pictures with " + std::to_string(diffCount) + " differences; " +
                                    std::to_string(candidates.size()) + " are there");
            return std::nullopt;
        }
    }
    LevelData level;
    // One position per difference count, carried across rounds so that they share no picture. If
    // two rounds of 5 differences need 1 and 3 pictures, the first takes index 0 and the second 1
    // to 3.
    std::unordered_map<std::int32_t, std::size_t> positions;
    for (const RoundInfo& info : balance->rounds) {
        const Candidates& candidates = candidatesByCount[info.differenceCount];
        std::size_t& position = positions[info.differenceCount];
        RoundData round;
        round.PointCount = info.differenceCount;
        for (std::int32_t i = 0; i < info.pictureCount; ++i) {
            // The index stays in range because Collect met the need summed over these same rounds.
            // The level gets a copy of the picture.
            round.Pictures.push_back(*candidates.at(position++));
        }
        level.RoundsData.push_back(std::move(round));
    }
    return level;
}

void PicturesDatabase::OnUsedPictureAdded(const UsedPictureAddedSignal& signal) { MoveUsed(signal.Id, true); }

void PicturesDatabase::OnUsedPictureRemoved(const UsedPictureRemovedSignal& signal) { MoveUsed(signal.Id, false); }

// A played picture's images are on the device, so both keys carry Downloaded. The move starts from
// wherever the picture is filed, so that it never stays filed twice.
void PicturesDatabase::MoveUsed(const std::string& id, bool used) {
    const auto picture = _picturesByName.find(id);
    const auto key = _keysById.find(id);
    // Signals about ids that are not catalogued, such as one taken out by LeaveOut, are ignored.
    if (picture == _picturesByName.end() || key == _keysById.end()) {
        return;
    }
    // Must be a copy: UpdatePicture erases the stored key and still uses oldKey afterwards.
    const PictureKey oldKey = key->second;
    UpdatePicture(*picture->second, oldKey, oldKey.WithUsed(used).WithStatus(PictureLoadingStatus::Downloaded));
}

void PicturesDatabase::Dispose() {
    if (IsDisposed()) {
        return;
    }
    // Stopped before the subscriptions are cleared, so that the routine cannot add new ones
    // afterwards.
    _loading.Stop();
    _usedPictures.Clear();
    DisposableObject::Dispose();
}

} // namespace twinspot
