#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace twinspot {

class Addressables;

// One language's texts by key, read from a text resource that holds one JSON object of key -> text
// ("Localisation/English" is the content file Localisation/English.json). Shared by the localisation
// manager and the loading screen, which localises its buttons before the manager exists.
class LocalisationTable {
public:
    // Replaces the texts with the resource's. A resource that is missing or not a JSON object leaves the
    // table empty (logged with the path); members whose value is not a string are left out (logged).
    // False when the resource could not be read at all.
    bool Load(Addressables& store, std::string_view resourcePath);

    // The text of key, or "@" followed by the key when the table has none.
    std::string Get(std::string_view key) const;
    bool Contains(std::string_view key) const { return _texts.contains(std::string(key)); }
    std::size_t Size() const { return _texts.size(); }

private:
    std::unordered_map<std::string, std::string> _texts;
};

} // namespace twinspot
