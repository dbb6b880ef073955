#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace twinspot {

class Sprite;

// The sprites that texts may show inline with a tag such as <sprite name="coin"> (or name=coin): one
// process-wide table by name, like a default sprite sheet.
class InlineSprites {
public:
    static void Register(const std::string& name, std::shared_ptr<Sprite> sprite);
    // The sprite of that name, or nullptr.
    static std::shared_ptr<Sprite> Find(std::string_view name);
    static void Clear();
};

} // namespace twinspot
