#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scenes/SceneManager.h"

namespace twinspot {

class Addressables;
class Sprite;

// The portraits a player can pick, "Avatars/avatar_00.png" to "Avatars/avatar_19.png" in the content folder.
// The main scene preloads them (decoded on the asset workers); Load then finds them ready.
namespace AvatarSprites {

inline constexpr int COUNT = 20;

std::vector<std::string> Addresses();
std::vector<SceneManager::Preload> Preloads();
// Every portrait in order; one that cannot be read is an empty sprite (logged by the asset system).
std::vector<std::shared_ptr<Sprite>> Load(Addressables& assets);

} // namespace AvatarSprites
} // namespace twinspot
