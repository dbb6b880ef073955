#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "userdata/DateTime.h"
#include "userdata/data/RecordPart.h"

namespace twinspot {

class SignalBus;

// A picture already played: its id, its number of differences and when it was played (UTC).
struct UsedPictureData {
    std::string Id;
    std::int32_t DiffCount = 0;
    twinspot::DateTime DateTime;
};

// The pictures already played: the saved list and a map from id to entry built by `Initialize`. Adding
// and removing pictures is announced on the signal bus once the record is wired.
class UsedPicturesData final : public RecordPart {
public:
    void SetSignalBus(SignalBus* bus) { _bus = bus; }
    // Builds the map from the list. Ids are unique: a repeated id in a read file keeps its first entry.
    void Initialize();

    // Appends a new entry; an id already known changes nothing and raises nothing.
    void Add(const std::string& id, std::int32_t diffCount, twinspot::DateTime dateTime);
    // The entry or nullptr; the pointer is valid until the list next changes.
    const UsedPictureData* TryGet(const std::string& id) const;
    bool Contains(const std::string& id) const;
    // Removes every entry with that number of differences (one removal signal each, one dirty signal).
    void ResetUsedPictures(std::int32_t diffCount);

    const std::vector<UsedPictureData>& List() const { return _usedPicturesList; }
    // For reading the file: the list as stored, before `Initialize`.
    std::vector<UsedPictureData>& MutableList() { return _usedPicturesList; }

private:
    void RebuildMap();

    std::vector<UsedPictureData> _usedPicturesList;
    std::unordered_map<std::string, std::size_t> _usedPictures;
    SignalBus* _bus = nullptr;
};

} // namespace twinspot
