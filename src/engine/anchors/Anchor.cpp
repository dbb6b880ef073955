/*
 * Keeps a node's registry entry in step with the component being enabled, remembering the name
 * actually granted because removal must use that one, not the requested id.
 */
#include "engine/anchors/Anchor.h"

#include "engine/anchors/AnchorSystem.h"

namespace twinspot {

void Anchor::RegisterSelf() {
    if (_id.empty()) {
        return;
    }
    _modifiedID = AnchorSystem::VerifyId(_id).value_or(std::string{});
    AnchorSystem::Register(_modifiedID, &GetNode());
}

void Anchor::OnEnable() { RegisterSelf(); }

void Anchor::OnDisable() {
    AnchorSystem::Unregister(_modifiedID);
    _modifiedID.clear();
}

void Anchor::SetId(std::string id) {
    // An empty name is ignored, so this also works while disabled.
    AnchorSystem::Unregister(_modifiedID);
    _modifiedID.clear();
    _id = std::move(id);
    if (IsActiveAndEnabled()) {
        RegisterSelf();
    }
}

} // namespace twinspot
