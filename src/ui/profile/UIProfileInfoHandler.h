#pragma once

#include "core/events/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fresh.h"
#include "engine/scene/Object.h"

namespace twinspot {

class Container;
class Image;
class PlayerInfoController;
class Text;

// Shows the player's avatar and name as the game shows them (the Facebook ones while linked): when started,
// when enabled, and whenever the player's information changes (a new name or avatar, a link or unlink).
class UIProfileInfoHandler final : public ComponentOf<UIProfileInfoHandler> {
public:
    void Inject(Container& container);
    void SetElements(Image* avatar, Text* name);
    void Refresh();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Ref<Image> _avatar;
    Ref<Text> _name;
    Fresh<PlayerInfoController*> _player;
    Fresh<ConnectionList> _connections;
};

} // namespace twinspot
