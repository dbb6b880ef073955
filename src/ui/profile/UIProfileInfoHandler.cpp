/*
 * Copies the player's icon and name into two widgets, pulling both afresh from the player's
 * information on every refresh. Inject supplies that source and subscribes to its changes.
 */
#include "ui/profile/UIProfileInfoHandler.h"

#include "core/di/Container.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/backend/PlayerInfoController.h"

namespace twinspot {

void UIProfileInfoHandler::Inject(Container& container) {
    // A repeated Inject would otherwise leave Refresh connected twice, or to the former source.
    _connections.Clear();
    _player = container.TryResolve<PlayerInfoController>().get();
    if (_player != nullptr) {
        // Linking and unlinking raise InfoUpdated too: the Facebook name and picture come and go with them.
        _connections.Add(_player->InfoUpdated().Add(this, &UIProfileInfoHandler::Refresh));
    }
}

void UIProfileInfoHandler::SetElements(Image* avatar, Text* name) {
    _avatar = avatar;
    _name = name;
}

void UIProfileInfoHandler::Start() { Refresh(); }

void UIProfileInfoHandler::OnEnable() { Refresh(); }

void UIProfileInfoHandler::Refresh() {
    // Without a source, because Inject has not run or resolved none, the widgets keep what they
    // show.
    if (_player == nullptr) {
        return;
    }
    if (Image* avatar = _avatar.Get()) {
        avatar->SetSprite(_player->PlayerIcon());
    }
    if (Text* name = _name.Get()) {
        name->SetText(_player->PlayerName());
    }
}

void UIProfileInfoHandler::OnDestroy() { _connections.Clear(); }

} // namespace twinspot
