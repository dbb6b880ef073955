/*
 * Played pictures are held in a list, with a map from id to list index beside it. Whatever changes
 * the list must bring the map into line: adding appends to both, while a reset erases entries and
 * then numbers the rest anew. Picture signals are fired when a bus is set, and the dirty signal
 * comes after them.
 */
#include "userdata/data/UsedPicturesData.h"

#include <algorithm>
#include <string>

#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "userdata/signals/UsedPictureAddedSignal.h"
#include "userdata/signals/UsedPictureRemovedSignal.h"

namespace twinspot {

void UsedPicturesData::Initialize() {
    std::unordered_map<std::string, std::size_t> seen;
    const auto before = _usedPicturesList.size();
    std::erase_if(_usedPicturesList, [&seen](const UsedPictureData& entry) {
        // `emplace` reports false for an id already met, which marks the entry for removal. `seen`
        // is captured by reference because the algorithm may copy the predicate.
        return !seen.emplace(entry.Id, 0).second;
    });
    if (_usedPicturesList.size() != before) {
        Log::Warning("UsedPicturesData", "dropped " + std::to_string(before - _usedPicturesList.size()) +
                                             " repeated picture entries");
    }
    RebuildMap();
}

void UsedPicturesData::Add(const std::string& id, std::int32_t diffCount, twinspot::DateTime dateTime) {
    if (Contains(id)) {
        return;
    }
    _usedPictures.emplace(id, _usedPicturesList.size());
    _usedPicturesList.push_back(UsedPictureData{id, diffCount, dateTime});
    if (_bus != nullptr) {
        // Fired once the list and the map both hold the entry, so a listener can already look it
        // up.
        _bus->Fire(UsedPictureAddedSignal{id, diffCount});
    }
    RaiseDirty();
}

const UsedPictureData* UsedPicturesData::TryGet(const std::string& id) const {
    const auto found = _usedPictures.find(id);
    return found == _usedPictures.end() ? nullptr : &_usedPicturesList[found->second];
}

bool UsedPicturesData::Contains(const std::string& id) const {
    return _usedPictures.contains(id);
}

void UsedPicturesData::ResetUsedPictures(std::int32_t diffCount) {
    // The ids are copied first, so no loop runs over the list while listeners are called. A
    // listener still finds the entry whose removal it hears of.
    std::vector<std::string> removed;
    for (const auto& entry : _usedPicturesList) {
        if (entry.DiffCount == diffCount) {
            removed.push_back(entry.Id);
        }
    }
    for (const auto& id : removed) {
        if (_bus != nullptr) {
            _bus->Fire(UsedPictureRemovedSignal{id});
        }
        _usedPictures.erase(id);
    }
    // The map decides here: an entry stays only if its id was not erased above.
    std::erase_if(_usedPicturesList, [this](const UsedPictureData& entry) { return !_usedPictures.contains(entry.Id); });
    // Erasing moves later entries forward: when index 1 of three goes, index 2 becomes 1.
    RebuildMap();
    RaiseDirty();
    Log::Info("UsedPicturesData", "Reset all used pictures with difference count " + std::to_string(diffCount));
}

void UsedPicturesData::RebuildMap() {
    _usedPictures.clear();
    _usedPictures.reserve(_usedPicturesList.size());
    for (std::size_t i = 0; i < _usedPicturesList.size(); ++i) {
        _usedPictures.emplace(_usedPicturesList[i].Id, i);
    }
}

} // namespace twinspot
