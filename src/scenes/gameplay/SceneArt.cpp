/*
 * Looks up a sprite by name, giving nullptr when no art was passed in.
 */
#include "scenes/gameplay/SceneArt.h"

#include "scenes/common/UiArt.h"

namespace twinspot::SceneArt {

std::shared_ptr<Sprite> Get(UiArt* art, std::string_view name) { return art != nullptr ? art->Get(name) : nullptr; }

} // namespace twinspot::SceneArt
