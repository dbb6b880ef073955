/*
 * Turns a JSON object of texts into a hash map and answers lookups from it. Loading clears the old
 * texts before reading, so after a failed load a lookup gives the marked key instead of a text
 * from the language before.
 */
#include "ui/localisation/LocalisationTable.h"

#include "core/log/Log.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/io/Json.h"

namespace twinspot {

bool LocalisationTable::Load(Addressables& store, std::string_view resourcePath) {
    _texts.clear();
    Resources resources(store);
    const AssetHandle handle = resources.Load<TextAsset>(resourcePath);
    const auto asset = handle->Result<TextAsset>();
    std::string text = asset ? asset->Text() : std::string();
    // The text was copied out above, so the handle can go back before parsing. Releasing ahead of
    // the check below means the failure path gives its handle back too.
    resources.Release(handle);
    if (!asset) {
        Log::Error("LocalisationTable", "no localisation table at " + std::string(resourcePath));
        return false;
    }
    std::string error;
    const auto document = Json::Parse(text, error);
    if (!document || !document->is_object()) {
        Log::Error("LocalisationTable", std::string(resourcePath) + " is not a JSON object of texts" +
                                            (error.empty() ? std::string() : ": " + error));
        return false;
    }
    _texts.reserve(document->size());
    for (const auto& [key, value] : document->items()) {
        if (!value.is_string()) {
            Log::Warning("LocalisationTable", std::string(resourcePath) + ": the text of '" + key + "' is not a string");
            continue;
        }
        _texts.emplace(key, value.get<std::string>());
    }
    return true;
}

std::string LocalisationTable::Get(std::string_view key) const {
    // The map is searched by std::string, so the view has to be copied into one first.
    if (const auto found = _texts.find(std::string(key)); found != _texts.end()) {
        return found->second;
    }
    return "@" + std::string(key);
}

} // namespace twinspot
