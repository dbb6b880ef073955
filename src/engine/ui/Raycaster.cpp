/*
 * Finds what lies under a screen point by rebuilding the draw list for the stage and walking it
 * backwards, so that what is drawn last is tested first. An entry counts if one of its graphics is
 * hit or if it is a blocking root, and a blocking root ends the search.
 */
#include "engine/ui/Raycaster.h"

#include "engine/scene/Node.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRoot.h"
#include "engine/ui/UiDrawList.h"

namespace twinspot {
namespace {

// One list shared by both queries to reuse its storage. Each query rebuilds it, so references to
// its entries must not be kept across another raycast, and queries must not run in parallel.
UiDrawList& Scratch() {
    static UiDrawList list;
    return list;
}

Graphic* HitGraphic(const UiEntry& entry, Vector2 screen) {
    if (!entry.blocksRaycasts || (entry.clipped && !entry.clip.Contains(screen))) {
        return nullptr;
    }
    // The first active raycast target on the node decides alone; later graphics on it are not
    // tried.
    Node& node = *entry.node;
    for (std::size_t c = 0; c < node.ComponentCount(); ++c) {
        auto* graphic = dynamic_cast<Graphic*>(node.ComponentAt(c));
        if (graphic == nullptr || !graphic->RaycastTarget() || !graphic->IsActiveAndEnabled()) {
            continue;
        }
        // The clip is tested in screen space, but the rectangle is in local space, so the point is
        // taken back through the world transform. A transform without an inverse, such as zero
        // scale, cannot be hit.
        Affine2D inverse;
        if (!entry.world.TryInvert(inverse)) {
            return nullptr;
        }
        return entry.rect.Contains(inverse.Apply(screen)) ? graphic : nullptr;
    }
    return nullptr;
}

// Whether the entry is a blocking screen or window root whose blocked area holds the point.
bool Blocks(const UiEntry& entry, Vector2 screen) {
    if (!entry.blocksRaycasts) {
        return false;
    }
    const ScreenRoot* root = entry.node->GetComponent<ScreenRoot>();
    if (root == nullptr || !root->Enabled() || root->GetBlocking() == ScreenRoot::Blocking::None) {
        return false;
    }
    if (root->GetBlocking() == ScreenRoot::Blocking::Window) {
        // A window root blocks the whole screen, regardless of its own rectangle and clipping.
        return true;
    }
    Affine2D inverse;
    return (!entry.clipped || entry.clip.Contains(screen)) && entry.world.TryInvert(inverse) &&
           entry.rect.Contains(inverse.Apply(screen));
}

} // namespace

void Raycaster::RaycastAll(const Stage& stage, Vector2 screen, std::vector<RaycastHit>& out) {
    out.clear();
    UiDrawList& list = Scratch();
    list.Build(stage);
    const auto& entries = list.Entries();
    for (std::size_t i = entries.size(); i-- > 0;) {
        Graphic* graphic = HitGraphic(entries[i], screen);
        // Checked even when a graphic was hit, because the list must still end at this root.
        const bool blocks = Blocks(entries[i], screen);
        if (graphic != nullptr || blocks) {
            out.push_back({entries[i].node, graphic});
        }
        if (blocks) {
            return;
        }
    }
}

RaycastHit Raycaster::Raycast(const Stage& stage, Vector2 screen) {
    UiDrawList& list = Scratch();
    list.Build(stage);
    const auto& entries = list.Entries();
    for (std::size_t i = entries.size(); i-- > 0;) {
        Graphic* graphic = HitGraphic(entries[i], screen);
        // One hit is enough here, so the blocking test runs only when no graphic was hit.
        if (graphic != nullptr || Blocks(entries[i], screen)) {
            return {entries[i].node, graphic};
        }
    }
    return {};
}

} // namespace twinspot
