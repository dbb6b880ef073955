#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "userdata/data/RecordPart.h"

namespace twinspot {

// Display name (null until chosen) and the index of the avatar picture. The setters raise the dirty signal.
class PlayerInfoData final : public RecordPart {
public:
    const std::optional<std::string>& CurrentName() const { return _currentName; }
    std::int32_t Avatar() const { return _avatar; }

    void SetCurrentName(std::optional<std::string> value);
    void SetAvatar(std::int32_t value);

private:
    std::optional<std::string> _currentName;
    std::int32_t _avatar = 0;
};

} // namespace twinspot
