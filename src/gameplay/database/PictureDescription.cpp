/*
 * Reads a description file and parses it into a shared object, storing 0.5 as progress between the
 * two steps.
 */
#include "gameplay/database/PictureDescription.h"

#include "engine/io/AtomicFile.h"

namespace twinspot {

std::shared_ptr<void> PictureDescription::Decode(const AssetSource& source, std::atomic<float>& progress,
                                                 std::string& error) {
    if (!source.location.entry.empty()) {
        error = "a picture description has no entries";
        return nullptr;
    }
    std::string text;
    if (!AtomicFile::ReadAll(source.location.file, text, error)) {
        return nullptr;
    }
    progress = 0.5f;
    auto description = std::make_shared<PictureDescription>();
    // A parse failure still returns an object, so callers must check parsed before using its
    // picture.
    description->parsed = DiffUtils::Parse(text);
    return description;
}

} // namespace twinspot
