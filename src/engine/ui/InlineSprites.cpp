/*
 * Keeps a process-wide table of sprites by name, where registering a name again replaces its
 * sprite.
 */
#include "engine/ui/InlineSprites.h"

#include <map>

#include "engine/render/Sprite.h"

namespace twinspot {
namespace {

// Built on first use, so registration works during static initialisation; the transparent
// comparator lets Find search by string_view without making a string.
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Table() {
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> table;
    return table;
}

} // namespace

void InlineSprites::Register(const std::string& name, std::shared_ptr<Sprite> sprite) { Table()[name] = std::move(sprite); }

std::shared_ptr<Sprite> InlineSprites::Find(std::string_view name) {
    const auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second;
}

void InlineSprites::Clear() { Table().clear(); }

} // namespace twinspot
