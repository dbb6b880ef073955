/*
 * Turns a picture key into a hash for unordered containers and into text for log lines.
 */
#include "gameplay/database/PictureKey.h"

#include "core/utils/HashHelper.h"

namespace twinspot {

std::int32_t PictureKey::GetHashCode() const {
    std::int32_t hash = _diffCount;
    hash = HashHelper::Combine(hash, _used ? 1 : 0);
    hash = HashHelper::Combine(hash, _easy ? 1 : 0);
    return HashHelper::Combine(hash, static_cast<std::int32_t>(_status));
}

std::string PictureKey::ToString() const {
    std::string text = _used ? "Used " : "Unused ";
    // The qualifier is needed: inside the class, the member ToString hides the free function.
    text += twinspot::ToString(_status);
    text += ' ';
    if (_easy) {
        text += "Easy ";
    }
    return text + std::to_string(_diffCount);
}

} // namespace twinspot
